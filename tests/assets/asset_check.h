// The asset tree check: every manifest file exists in the generated tree, is non-empty and
// decodes as its kind says (pictures at their declared size, plists parse and name existing
// textures, fonts name existing pages, sounds have MP3/WAV headers); optionally every path in a
// list of names used by the code exists too.
#pragma once
#include <string>
#include <vector>

namespace assetcheck {

struct Options {
    std::string manifest;  // assets/manifest (a folder of .tsv files) or one file
    std::string root;      // the generated asset tree
    std::string named;     // optional: file with one path per line that the code loads
};

// Returns one line per problem found; empty when the tree is sound.
std::vector<std::string> check_tree(const Options& options);

}  // namespace assetcheck
