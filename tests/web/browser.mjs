// Shared pieces of the browser test and benchmark: a static server for the built site, Debian's
// chromium through playwright-core, the game's script commands played into the page as real touch
// events between lockstep frames, and runs of the desktop binary's headless driver to compare with.
import { chromium } from 'playwright-core';
import { execFileSync } from 'node:child_process';
import fs from 'node:fs';
import http from 'node:http';
import os from 'node:os';
import path from 'node:path';

export const root = path.resolve(path.dirname(new URL(import.meta.url).pathname), '../..');
export const site = process.env.VETLUMO_WEB_SITE || path.join(root, 'build/web/site');
export const desktop = process.env.VETLUMO_BINARY || path.join(root, 'build/release/vetlumo');
const designHeight = 960;

const types = {'.html': 'text/html', '.js': 'text/javascript', '.wasm': 'application/wasm',
               '.data': 'application/octet-stream', '.png': 'image/png'};

// Serves `folder` on a free local port; resolves to {url, close}.
export function serve(folder) {
  const server = http.createServer((req, res) => {
    const name = decodeURIComponent(new URL(req.url, 'http://x').pathname).replace(/^\/+/, '') || 'vetlumo.html';
    const file = path.join(folder, path.normalize(name));
    if (!file.startsWith(folder) || !fs.existsSync(file) || !fs.statSync(file).isFile()) {
      res.writeHead(404);
      res.end();
      return;
    }
    res.writeHead(200, {'Content-Type': types[path.extname(file)] || 'application/octet-stream'});
    fs.createReadStream(file).pipe(res);
  });
  return new Promise((resolve) => server.listen(0, '127.0.0.1', () => resolve({
    url: `http://127.0.0.1:${server.address().port}/vetlumo.html`,
    close: () => new Promise((done) => { server.closeAllConnections(); server.close(done); }),
  })));
}

// Headless chromium with touch, a 640 x 960 viewport at density 1 (one CSS pixel per design
// point) and sound allowed without a gesture.
export async function launch() {
  const profile = fs.mkdtempSync(path.join(os.tmpdir(), 'vetlumo-chromium-'));
  const context = await chromium.launchPersistentContext(profile, {
    executablePath: process.env.CHROMIUM || '/usr/bin/chromium',
    headless: true,
    viewport: {width: 640, height: 960},
    deviceScaleFactor: 1,
    hasTouch: true,
    args: ['--disable-gpu', '--no-sandbox', '--enable-unsafe-swiftshader', '--disable-quic', '--no-first-run',
           '--disable-background-networking', '--disable-component-update', '--disable-sync',
           '--autoplay-policy=no-user-gesture-required'],
  });
  const close = async () => {
    await context.close();
    fs.rmSync(profile, {recursive: true, force: true});
  };
  return {context, close};
}

// Opens the page and waits until the game has booted (frame 0 drawn).
export async function open(context, url, {lockstep = true, log = null} = {}) {
  const page = context.pages()[0] || await context.newPage();
  if (log) page.on('console', (m) => log.push(m.text()));
  page.on('pageerror', (e) => { throw e; });
  await page.goto(lockstep ? url + '?lockstep' : url);
  await page.waitForFunction(() => window.vetlumo && window.vetlumo.ready, null, {timeout: 60000});
  const cdp = await context.newCDPSession(page);
  return {page, cdp};
}

export async function reload(page, lockstep = true) {
  await page.reload();
  await page.waitForFunction(() => window.vetlumo && window.vetlumo.ready, null, {timeout: 60000});
}

// The driver script's lines as page events: touches (design points), frames, Back, shots.
function events(lines) {
  const out = [];
  const touch = (type, x, y) => { out.push({kind: 'touch', type, x, y}); out.push({kind: 'frames', n: 1}); };
  for (const raw of lines) {
    const words = raw.replace(/#.*/, '').trim().split(/\s+/).filter(Boolean);
    if (!words.length) continue;
    const [cmd, ...rest] = words;
    const n = rest.map(Number);
    if (cmd === 'frames') out.push({kind: 'frames', n: n[0]});
    else if (cmd === 'wait') out.push({kind: 'frames', n: Math.round(n[0] * 60)});
    else if (cmd === 'down') touch('touchstart', n[0], n[1]);
    else if (cmd === 'move') touch('touchmove', n[0], n[1]);
    else if (cmd === 'up') touch('touchend', n[0], n[1]);
    else if (cmd === 'tap') { touch('touchstart', n[0], n[1]); touch('touchend', n[0], n[1]); }
    else if (cmd === 'drag') {
      const steps = n.length > 4 ? n[4] : 10;
      touch('touchstart', n[0], n[1]);
      for (let i = 1; i <= steps; i++) touch('touchmove', n[0] + (n[2] - n[0]) * i / steps, n[1] + (n[3] - n[1]) * i / steps);
      touch('touchend', n[2], n[3]);
    } else if (cmd === 'back') { out.push({kind: 'back'}); out.push({kind: 'frames', n: 1}); }
    else if (cmd === 'shot') out.push({kind: 'shot', file: rest.join(' ')});
    else throw new Error(`the browser test cannot play "${raw}"`);
  }
  return out;
}

// Runs page events inside the page: touches as DOM touch events on the canvas, Back as the
// Escape key, frames stepped, shots kept in window.vetlumo.shots.
function runInPage(list) {
  const v = window.vetlumo;
  const canvas = document.getElementById('canvas');
  const r = canvas.getBoundingClientRect();
  for (const e of list) {
    if (e.kind === 'frames') v.step(e.n);
    else if (e.kind === 'back') window.dispatchEvent(new KeyboardEvent('keydown', {key: 'Escape'}));
    else if (e.kind === 'shot') (v.shots = v.shots || {})[e.file] = v.shot(e.file);
    else {
      const t = new Touch({identifier: 1, target: canvas, clientX: r.left + e.x, clientY: r.top + 960 - e.y});
      canvas.dispatchEvent(new TouchEvent(e.type, {touches: e.type === 'touchend' ? [] : [t], changedTouches: [t],
                                                   cancelable: true, bubbles: true}));
    }
  }
}

// Plays driver script lines into the page, each touch followed by the frame the headless driver
// runs after it. With `via: 'browser'` the touches go through the browser's own input pipeline
// (CDP touch events, as a touch screen sends them): a finger lifts where it is (an `up`
// elsewhere lifts at the last point), and a move that does not move is refused, since the browser
// drops it. With `via: 'page'` the same touches are dispatched as DOM touch events on the canvas,
// which can say anything the driver's script says.
export async function play(page, cdp, lines, {via = 'browser'} = {}) {
  const list = events(lines);
  if (via === 'page') {
    await page.evaluate(runInPage, list);
    return;
  }
  const cdpType = {touchstart: 'touchStart', touchmove: 'touchMove', touchend: 'touchEnd'};
  let last = null;
  for (const e of list) {
    if (e.kind !== 'touch') {
      if (e.kind === 'back') await page.keyboard.press('Escape');
      else await page.evaluate(runInPage, [e]);
      continue;
    }
    if (e.type === 'touchmove' && last && last[0] === e.x && last[1] === e.y)
      throw new Error(`a touch screen sends no move that stays at ${e.x} ${e.y}`);
    const points = e.type === 'touchend' ? [] : [{x: e.x, y: designHeight - e.y, id: 1}];
    await cdp.send('Input.dispatchTouchEvent', {type: cdpType[e.type], touchPoints: points});
    last = e.type === 'touchend' ? null : [e.x, e.y];
  }
}

// The desktop binary's headless run of the same lines: its trace lines, and the folder it ran in
// (the settings file and any shots are there).
export function headless(lines, {settings = null} = {}) {
  const folder = fs.mkdtempSync(path.join(os.tmpdir(), 'vetlumo-headless-'));
  const script = path.join(folder, 'script.txt');
  fs.writeFileSync(script, lines.join('\n') + '\n');
  const settingsFile = path.join(folder, 'settings.txt');
  if (settings !== null) fs.writeFileSync(settingsFile, settings);
  const out = execFileSync(desktop, ['--headless', '--script', script, '--trace', '-', '--settings', settingsFile],
                           {cwd: folder, env: {...process.env, SDL_VIDEODRIVER: 'offscreen'}, maxBuffer: 64 << 20});
  return {trace: out.toString().split('\n').filter(Boolean), folder, settingsFile};
}

// The playthrough's lines from its start up to (not including) the screen note that follows
// `screen`'s own note.
export function playthroughUntilAfter(screen) {
  const lines = fs.readFileSync(path.join(root, 'bench/playthrough.txt'), 'utf8').split('\n');
  const start = lines.findIndex((l) => l.startsWith(`# --- ${screen}`));
  if (start < 0) throw new Error(`bench/playthrough.txt has no note for ${screen}`);
  const next = lines.findIndex((l, i) => i > start && l.startsWith('# --- '));
  return lines.slice(0, next < 0 ? lines.length : next);
}
