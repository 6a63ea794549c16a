// vl_asset_check: checks the generated asset tree against the manifest (and a list of names
// used by the code). Prints one line per problem; exit 1 when there is any.
//   vl_asset_check --manifest FILE --assets DIR [--named FILE]
#include <cstdio>
#include <string>

#include "asset_check.h"

int main(int argc, char** argv) {
    assetcheck::Options o;
    for (int i = 1; i + 1 < argc; i += 2) {
        std::string a = argv[i];
        if (a == "--manifest")
            o.manifest = argv[i + 1];
        else if (a == "--assets")
            o.root = argv[i + 1];
        else if (a == "--named")
            o.named = argv[i + 1];
    }
    if (o.manifest.empty() || o.root.empty()) {
        std::fprintf(stderr, "usage: vl_asset_check --manifest FILE --assets DIR [--named FILE]\n");
        return 2;
    }
    auto problems = assetcheck::check_tree(o);
    for (auto& p : problems) std::printf("%s\n", p.c_str());
    std::printf("asset check: %zu problem(s)\n", problems.size());
    return problems.empty() ? 0 : 1;
}
