// The browser build's budgets, measured on this machine (a benchmark: it reports, it asserts
// nothing): the time from opening the page to the menu against the desktop binary's time from
// start to the menu, the download size, and the frame time on the busiest screen (the dress-up
// screen once Trixie wears everything) while the page runs freely in headless Chromium.
// Run: node tests/web/bench.mjs (after scripts/web.sh --build).
import { spawn } from 'node:child_process';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import { desktop, launch, open, play, playthroughUntilAfter, serve, site } from './browser.mjs';

const runs = 5;
const median = (xs) => [...xs].sort((a, b) => a - b)[Math.floor(xs.length / 2)];
const percentile = (xs, p) => [...xs].sort((a, b) => a - b)[Math.min(xs.length - 1, Math.floor(xs.length * p))];
const ms = (x) => `${x.toFixed(1)} ms`;

// The desktop binary in its window (SDL's offscreen video driver, no display needed), from the
// process start to the trace lines of the first screen and of the menu: [first, menu] in ms.
function desktopToMenu() {
  const folder = fs.mkdtempSync(path.join(os.tmpdir(), 'vetlumo-bench-'));
  return new Promise((resolve, reject) => {
    const start = performance.now();
    const game = spawn(desktop, ['--settings', path.join(folder, 'settings.txt'), '--trace', '-'],
                       {env: {...process.env, SDL_VIDEODRIVER: 'offscreen', SDL_AUDIODRIVER: 'dummy'}});
    let text = '', first = null;
    game.stdout.on('data', (chunk) => {
      text += chunk;
      if (first === null && text.includes('"type":"scene"')) first = performance.now() - start;
      if (text.includes('"name":"MenuScene"')) {
        const took = performance.now() - start;
        game.kill();
        fs.rmSync(folder, {recursive: true, force: true});
        resolve([first, took]);
      }
    });
    game.on('error', reject);
  });
}

const server = await serve(site);
try {
  const files = fs.readdirSync(site).filter((f) => f.startsWith('vetlumo.'));
  const bytes = files.reduce((sum, f) => sum + fs.statSync(path.join(site, f)).size, 0);
  console.log(`download: ${(bytes / 1048576).toFixed(1)} MB (${files.map((f) =>
    `${f} ${(fs.statSync(path.join(site, f)).size / 1024).toFixed(0)} KB`).join(', ')})`);

  const desk = [], web = [];
  for (let i = 0; i < runs; i++) desk.push(await desktopToMenu());
  for (let i = 0; i < runs; i++) {
    const browser = await launch();
    const {page} = await open(browser.context, server.url, {lockstep: false});
    await page.waitForFunction(() => window.vetlumo.menuAt !== undefined, null, {timeout: 60000});
    web.push(await page.evaluate(() => [window.vetlumo.scenes[0].at, window.vetlumo.menuAt]));
    await browser.close();
  }
  const [webFirst, webMenu] = [median(web.map((x) => x[0])), median(web.map((x) => x[1]))];
  const [deskFirst, deskMenu] = [median(desk.map((x) => x[0])), median(desk.map((x) => x[1]))];
  console.log(`to the menu: page ${ms(webMenu)}, desktop ${ms(deskMenu)}, ratio ${(webMenu / deskMenu).toFixed(2)} ` +
              `(the splash itself lasts 3 s); to the first screen: page ${ms(webFirst)} from opening the page ` +
              `(download, compile, preload), desktop ${ms(deskFirst)} (medians of ${runs})`);

  const browser = await launch();
  const {page, cdp} = await open(browser.context, server.url);
  const dressed = playthroughUntilAfter('DressupScene');
  await play(page, cdp, dressed.slice(0, dressed.length - 1), {via: 'page'});  // all but the tap home
  const figures = await page.evaluate(() => new Promise((resolve) => {
    const v = window.vetlumo, stamps = [];
    v.frameTimes.length = 0;
    v.runFreely();
    const tick = (t) => {
      stamps.push(t);
      if (t - stamps[0] < 4000) requestAnimationFrame(tick);
      else resolve({stamps, cpu: [...v.frameTimes], scene: v.scenes[v.scenes.length - 1].name});
    };
    requestAnimationFrame(tick);
  }));
  // The first half second is left out: it holds the switch from stepped to free frames.
  const steady = figures.stamps.filter((t) => t - figures.stamps[0] >= 500);
  const gaps = steady.slice(1).map((t, i) => t - steady[i]);
  console.log(`frames on ${figures.scene} (3.5 s running freely): animation frame interval mean ` +
              `${ms(gaps.reduce((a, b) => a + b, 0) / gaps.length)}, p95 ${ms(percentile(gaps, 0.95))}, ` +
              `max ${ms(Math.max(...gaps))}; game frame (update + draw calls) mean ` +
              `${ms(figures.cpu.reduce((a, b) => a + b, 0) / figures.cpu.length)}, p95 ${ms(percentile(figures.cpu, 0.95))}, ` +
              `over ${figures.cpu.length} frames`);
  await browser.close();
} finally {
  await server.close();
}
