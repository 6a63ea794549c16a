// End-to-end test of the browser build in headless Chromium: the menu, Trixie unlocked with the
// starting stars, her first aid done by touch drags; the page's trace equals the headless
// driver's for the same input, its canvas matches the desktop's offscreen shot of the same frame,
// sound runs, progress survives a reload and a damaged stored value reads as empty; then the
// whole playthrough (Trixie's visit and a mini game) gives the headless driver's trace too.
// Run: node tests/web/e2e.mjs (after scripts/web.sh has built the site and the desktop binary).
import assert from 'node:assert/strict';
import fs from 'node:fs';
import path from 'node:path';
import { headless, launch, open, play, playthroughUntilAfter, reload, root, serve, site } from './browser.mjs';

const storageKey = 'vetlumo:settings.txt';
const webSettings = '/progress/settings.txt';
const damaged = 'vetlumo-settings 1\ni stars 40\nb trixie_unlocked true\ncrc32 0badc0de\n';

let failures = 0, passes = 0;
async function check(name, body) {
  try {
    await body();
    passes++;
    console.log(`ok - ${name}`);
  } catch (e) {
    failures++;
    console.log(`not ok - ${name}\n  ${String(e.stack || e).split('\n').slice(0, 12).join('\n  ')}`);
  }
}

const scenes = (trace) => trace.map((l) => JSON.parse(l)).filter((e) => e.type === 'scene').map((e) => e.name);
// The two hosts keep their settings in different places; the log lines name them.
const samePlaces = (trace, settingsPath) => trace.map((l) => l.split(settingsPath).join('<settings>'));

// Compares two PNGs (base64) in the page: the largest channel difference and the share of pixels
// that differ by more than a few levels.
async function comparePictures(page, a, b) {
  return page.evaluate(async ([a, b]) => {
    const pixels = async (b64) => {
      const bytes = Uint8Array.from(atob(b64), (c) => c.charCodeAt(0));
      const bitmap = await createImageBitmap(new Blob([bytes], {type: 'image/png'}));
      const canvas = new OffscreenCanvas(bitmap.width, bitmap.height);
      const g = canvas.getContext('2d');
      g.drawImage(bitmap, 0, 0);
      return {w: bitmap.width, h: bitmap.height, data: g.getImageData(0, 0, bitmap.width, bitmap.height).data};
    };
    const [p, q] = [await pixels(a), await pixels(b)];
    if (p.w !== q.w || p.h !== q.h) return {size: [p.w, p.h, q.w, q.h]};
    let most = 0, off = 0, sum = 0;
    for (let i = 0; i < p.data.length; i += 4) {
      let d = 0;
      for (let c = 0; c < 3; c++) d = Math.max(d, Math.abs(p.data[i + c] - q.data[i + c]));
      most = Math.max(most, d);
      sum += d;
      if (d > 8) off++;
    }
    const n = p.data.length / 4;
    return {size: null, most, mean: sum / n, offShare: off / n};
  }, [a, b]);
}

// Two pictures: the first-aid screen once its tools are in, and the frame after the first aid.
const firstAid = [...playthroughUntilAfter('CleaningScene'), 'shot first-aid-done.png'];
firstAid.splice(firstAid.findIndex((l, i) => i > firstAid.indexOf(firstAid.find((x) => x.startsWith('# --- CleaningScene'))) &&
                                       l.startsWith('frames')) + 1, 0, 'shot first-aid.png');
const selection = playthroughUntilAfter('SelectionScene').slice(playthroughUntilAfter('MenuScene').length);
// After a reload: the menu, play, then Trixie's portrait tapped once: an unlocked Trixie opens her
// story at once, a locked one asks for a star.
const afterReload = [...playthroughUntilAfter('MenuScene'),
                     ...selection.filter((l) => !l.startsWith('#')).filter((_, i, all) => i < 2 || i === all.length - 1)];

const runs = [];
const server = await serve(site);
const browser = await launch();
try {
  const desk = headless(firstAid);
  runs.push(desk);
  const log = [];
  const {page, cdp} = await open(browser.context, server.url, {log});
  await play(page, cdp, firstAid);
  const trace = await page.evaluate(() => window.vetlumo.trace());

  await check('the page plays the menu, the unlock, the story and the first aid by touch', async () => {
    const seen = scenes(trace);
    for (const s of ['SplashScene', 'MenuScene', 'SelectionScene', 'StoryDialogueScene', 'CleaningScene'])
      assert.ok(seen.includes(s), `${s} never ran: ${seen.join(' ')}`);
    assert.ok(seen.indexOf('StoryDialogueScene', seen.indexOf('CleaningScene')) > 0, 'the first aid did not end');
  });

  await check('the trace equals the headless driver\'s for the same input', async () => {
    assert.deepEqual(samePlaces(trace, webSettings), samePlaces(desk.trace, desk.settingsFile));
  });

  await check('the canvas matches the desktop\'s offscreen shot of the same frame', async () => {
    const reference = (file) => fs.readFileSync(path.join(desk.folder, file)).toString('base64');
    const shots = await page.evaluate(() => window.vetlumo.shots);
    assert.deepEqual(Object.keys(shots), ['first-aid.png', 'first-aid-done.png']);
    const shown = (await page.locator('#canvas').screenshot()).toString('base64');
    for (const [name, picture, file] of [['first aid, read back', shots['first-aid.png'], 'first-aid.png'],
                                         ['done, read back', shots['first-aid-done.png'], 'first-aid-done.png'],
                                         ['done, shown on the page', shown, 'first-aid-done.png']]) {
      assert.ok(picture, `no picture for ${name}`);
      const d = await comparePictures(page, picture, reference(file));
      console.log(`  ${name}: largest difference ${d.most}, mean ${d.mean?.toFixed(3)}, pixels off ${(100 * d.offShare).toFixed(2)}%`);
      assert.equal(d.size, null, `sizes differ: ${d.size}`);
      assert.ok(d.mean < 1.5 && d.offShare < 0.01, `${name} differs from the desktop shot`);
    }
  });

  await check('sound runs: the audio context is running and effects were played', async () => {
    const audio = await page.evaluate(() => window.vetlumo.audio);
    const plays = trace.filter((l) => l.includes('"op":"play"')).length;
    assert.equal(audio.state, 'running');
    assert.ok(plays > 0, 'the game played no effect');
    assert.ok(audio.effectsStarted > 0 && audio.failed === 0, JSON.stringify(audio));
    assert.ok(audio.music, 'no music');
  });

  await check('progress is in the browser\'s storage, byte for byte the desktop\'s settings file', async () => {
    const stored = await page.evaluate((k) => localStorage.getItem(k), storageKey);
    assert.equal(stored, fs.readFileSync(desk.settingsFile, 'latin1'));
  });

  await check('progress survives a reload', async () => {
    const desk2 = headless(afterReload, {settings: fs.readFileSync(desk.settingsFile)});
    runs.push(desk2);
    await reload(page);
    await play(page, cdp, afterReload);
    const again = await page.evaluate(() => window.vetlumo.trace());
    assert.ok(scenes(again).includes('StoryDialogueScene'), `Trixie is locked again: ${scenes(again).join(' ')}`);
    assert.deepEqual(samePlaces(again, webSettings), samePlaces(desk2.trace, desk2.settingsFile));
  });

  await check('a damaged stored value reads as empty and is kept aside; a hidden page pauses the game', async () => {
    const desk3 = headless([...afterReload, 'pause', 'frames 30', 'resume', 'frames 30'], {settings: damaged});
    runs.push(desk3);
    await page.evaluate(([k, v]) => localStorage.setItem(k, v), [storageKey, damaged]);
    await reload(page);
    await play(page, cdp, afterReload);
    const visibility = (hidden) => page.evaluate((h) => {
      Object.defineProperty(document, 'hidden', {value: h, configurable: true});
      document.dispatchEvent(new Event('visibilitychange'));
      window.vetlumo.step(30);
    }, hidden);
    await visibility(true);
    await visibility(false);
    const again = await page.evaluate(() => window.vetlumo.trace());
    assert.ok(!scenes(again).includes('StoryDialogueScene'), 'the damaged store unlocked Trixie');
    assert.ok(again.some((l) => l.includes('"op":"musicpause"')), 'the hidden page did not pause the music');
    assert.ok(again.some((l) => l.includes('is corrupt')), 'no line about the damaged store');
    assert.deepEqual(samePlaces(again, webSettings), samePlaces(desk3.trace, desk3.settingsFile));
    const aside = await page.evaluate((k) => localStorage.getItem(k + '.corrupt'), storageKey);
    assert.equal(aside, damaged);
  });

  await check('a lost WebGL context comes back and the frame is drawn again', async () => {
    const stored = await page.evaluate((k) => localStorage.getItem(k), storageKey);
    const lines = [...playthroughUntilAfter('MenuScene'), 'frames 20'];
    const desk4 = headless([...lines, 'losecontext', 'frames 2', 'shot restored.png'],
                           {settings: stored === null ? null : Buffer.from(stored, 'latin1')});
    runs.push(desk4);
    await reload(page);
    await play(page, cdp, lines);
    await page.evaluate(() => new Promise((resolve) => {
      const canvas = document.getElementById('canvas');
      const gl = canvas.getContext('webgl');
      const lose = gl.getExtension('WEBGL_lose_context');
      canvas.addEventListener('webglcontextlost', () => setTimeout(() => lose.restoreContext(), 0), {once: true});
      canvas.addEventListener('webglcontextrestored', () => setTimeout(resolve, 0), {once: true});
      lose.loseContext();
    }));
    await play(page, cdp, ['frames 2', 'shot restored.png']);
    const again = await page.evaluate(() => window.vetlumo.trace());
    assert.deepEqual(samePlaces(again, webSettings), samePlaces(desk4.trace, desk4.settingsFile));
    const shot = await page.evaluate(() => window.vetlumo.shots['restored.png']);
    const d = await comparePictures(page, shot, fs.readFileSync(path.join(desk4.folder, 'restored.png')).toString('base64'));
    console.log(`  restored: largest difference ${d.most}, mean ${d.mean?.toFixed(3)}`);
    assert.ok(d.size === null && d.mean < 1.5 && d.offShare < 0.01, 'the restored frame differs from the desktop shot');
  });

  await check('host calls are logged to the console', async () => {
    assert.ok(log.includes('host: SendAnalyticsInfo("MainMenu_ScreenLoad")'), 'no analytics line');
    assert.ok(log.includes('host: HideBanner()'), 'no advert line');
  });

  await check('two fingers at once are two touches; the mouse is a finger; Escape is Back', async () => {
    const touches = (points) => cdp.send('Input.dispatchTouchEvent', {type: points.length ? 'touchStart' : 'touchEnd',
                                                                      touchPoints: points});
    await page.evaluate(() => { window.vetlumo.input.length = 0; });
    await touches([{x: 100, y: 500, id: 1}]);
    await touches([{x: 100, y: 500, id: 1}, {x: 400, y: 500, id: 2}]);
    await touches([]);
    await page.mouse.move(200, 300);
    await page.mouse.down();
    await page.mouse.move(220, 320);
    await page.mouse.up();
    await page.keyboard.press('Escape');
    await page.evaluate(() => window.vetlumo.step(1));
    const seen = await page.evaluate(() => window.vetlumo.input);
    assert.deepEqual(seen.slice(0, 2), [[0, 0], [0, 1]]);
    assert.deepEqual(seen.slice(2, 4).map((t) => t[0]), [2, 2]);
    assert.deepEqual(seen.slice(4), [[0, 0], [1, 0], [2, 0], 'back']);
  });

  if (log.some((l) => /error|abort/i.test(l) && !/favicon|404|dbus/i.test(l)))
    console.log('  page console:\n  ' + log.filter((l) => /error|abort/i.test(l)).join('\n  '));
  await check('the whole playthrough (a visit and a mini game won) plays the same as headless', async () => {
    const lines = fs.readFileSync(path.join(root, 'bench/playthrough.txt'), 'utf8').split('\n');
    const whole = headless(lines);
    runs.push(whole);
    await page.evaluate(() => localStorage.clear());
    await reload(page);
    await play(page, cdp, lines, {via: 'page'});
    const trace = await page.evaluate(() => window.vetlumo.trace());
    for (const s of ['CheckupScene', 'TreatmentScene', 'DressupScene', 'HammerMiniGame'])
      assert.ok(scenes(trace).includes(s), `${s} never ran`);
    assert.deepEqual(samePlaces(trace, webSettings), samePlaces(whole.trace, whole.settingsFile));
  });

} finally {
  for (const run of runs) fs.rmSync(run.folder, {recursive: true, force: true});
  await browser.close();
  await server.close();
}
console.log(`browser: ${passes} passed, ${failures} failed`);
process.exit(failures ? 1 : 0);
