// Plays the web build in Debian's headless Chromium (software WebGL 2): the page loads and shows
// the start screen, a finger (touch events) taps start on the letterboxed canvas, the autopilot
// races level 1 to the end, a screenshot of the race must be a picture (not flat, many colours),
// the remote configuration and the analytics upload must have gone over the browser's fetch, and
// after a reload the saved level must be 2 (IndexedDB). Prints the figures of the run (download
// sizes gzipped, time to the first frame, frames per second during the race); they are reported,
// not checked.
//
// usage: node browser-test.mjs BUILD_DIR [--screenshot FILE] [--width 540]
import { spawn } from 'node:child_process';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import zlib from 'node:zlib';
import puppeteer from 'puppeteer-core';

const args = process.argv.slice(2);
const buildDir = path.resolve(args[0] || 'build/web');
const option = (name, fallback) => { const i = args.indexOf(name); return i >= 0 ? args[i + 1] : fallback; };
const screenshotFile = option('--screenshot', null);
const width = Number(option('--width', 540));   // the game's drawing buffer
const height = Math.round(width * 16 / 9);
// The browser's window is wider than the game's 9:16: the page letterboxes the canvas, and the
// finger's tap must still land on the start button.
const viewport = { width: Math.round(height * 3 / 4), height, hasTouch: true, isMobile: true };
const canvasBox = { x: (viewport.width - width) / 2, y: 0, width, height };
// The start button's centre on the start screen, as a fraction of the canvas (docs/start.png).
const START_BUTTON = { x: 0.5, y: 0.86 };
const CHROMIUM = process.env.CHROMIUM || '/usr/bin/chromium';

function fail(message) {
  console.error('browser-test: FAILED: ' + message);
  process.exitCode = 1;
  throw new Error(message);
}

// The loopback server of scripts/web serve, on a free port.
function serve(dir) {
  return new Promise((resolve, reject) => {
    const server = spawn('python3', [path.join(path.dirname(new URL(import.meta.url).pathname), 'serve.py'), dir, '0', '--test-services'],
                         { stdio: ['ignore', 'pipe', 'inherit'] });
    server.stdout.once('data', (chunk) => resolve({ server, url: chunk.toString().trim() }));
    server.once('exit', (code) => reject(new Error('the server ended (' + code + ')')));
  });
}

// Console lines of the page, with a way to wait for one.
function watchConsole(page, log) {
  const waiters = [];
  page.on('console', (msg) => {
    const text = msg.text();
    log.push(text);
    for (const w of waiters.slice()) if (w.test(text)) { waiters.splice(waiters.indexOf(w), 1); w.resolve(text); }
  });
  page.on('pageerror', (err) => log.push('page error: ' + err.message));
  return (pattern, seconds) => new Promise((resolve, reject) => {
    const found = log.find((t) => pattern.test(t));
    if (found) return resolve(found);
    const timer = setTimeout(() => reject(new Error(`no console line matching ${pattern} within ${seconds} s`)), seconds * 1000);
    waiters.push({ test: (t) => pattern.test(t), resolve: (t) => { clearTimeout(timer); resolve(t); } });
  });
}

// The game's remote configuration and analytics upload point at the test server's stand-ins.
function pageUrl(base, script) {
  const services = `remoteConfigUrl=${encodeURIComponent(base + 'test/remote-config')}` +
                   `&analyticsUploadUrl=${encodeURIComponent(base + 'test/upload')}`;
  return `${base}index.html?width=${width}&height=${height}&${services}&script=${encodeURIComponent(script.join(';'))}`;
}

// How varied a PNG screenshot is: distinct colours among sampled pixels and the spread of
// brightness. Decoding is done by the browser itself (no image library in the test).
async function pictureStats(page, png) {
  return page.evaluate(async (b64) => {
    const img = new Image();
    img.src = 'data:image/png;base64,' + b64;
    await img.decode();
    const c = document.createElement('canvas');
    c.width = img.width; c.height = img.height;
    const g = c.getContext('2d');
    g.drawImage(img, 0, 0);
    const d = g.getImageData(0, 0, c.width, c.height).data;
    const colours = new Set();
    let min = 255, max = 0;
    for (let i = 0; i < d.length; i += 4 * 7) {
      colours.add((d[i] >> 3) << 10 | (d[i + 1] >> 3) << 5 | (d[i + 2] >> 3));
      const y = 0.299 * d[i] + 0.587 * d[i + 1] + 0.114 * d[i + 2];
      min = Math.min(min, y); max = Math.max(max, y);
    }
    return { colours: colours.size, brightnessRange: Math.round(max - min), width: c.width, height: c.height };
  }, Buffer.from(png).toString('base64'));
}

function gzipSizes(dir) {
  const sizes = {};
  let total = 0;
  for (const name of fs.readdirSync(dir)) {
    const file = path.join(dir, name);
    if (!fs.statSync(file).isFile()) continue;
    const gz = zlib.gzipSync(fs.readFileSync(file), { level: 9 }).length;
    sizes[name] = gz;
    total += gz;
  }
  return { files: sizes, total };
}

const LEVEL_ONE = [
  'wait-for level 1 60',           // a fresh profile starts at level 1
  'wait-for startable 60',
  'log start-screen',              // the test taps the start button with a finger now
  'wait-for racing 30',
  'autopilot on',
  'log racing',
  'wait-for finished 300',
  'wait-for visible BtnNoThanks 30',
  'wait 1.5',
  'tap BtnNoThanks',
  'wait-for popup NewPetView 30',  // level 2 brings the first spirit animal
  'tap BtnClose',
  'wait-for level 2 30',
  'quit',
];
const AFTER_RELOAD = ['wait-for level 2 20', 'log level-2', 'quit'];

async function run() {
  for (const f of ['index.html', 'wildlane.js', 'wildlane.wasm', 'wildlane.data'])
    if (!fs.existsSync(path.join(buildDir, f))) fail(`${path.join(buildDir, f)} is missing: run scripts/web first`);
  const { server, url } = await serve(buildDir);
  const profile = fs.mkdtempSync(path.join(os.tmpdir(), 'wildlane-chromium-'));
  const browser = await puppeteer.launch({
    executablePath: CHROMIUM,
    headless: true,
    userDataDir: profile,   // a fresh profile: IndexedDB starts empty
    args: ['--no-sandbox', '--use-angle=swiftshader', '--use-gl=angle', '--enable-unsafe-swiftshader',
           '--autoplay-policy=no-user-gesture-required', `--window-size=${viewport.width},${viewport.height}`],
  });
  const log = [];
  const figures = {};
  try {
    const page = await browser.newPage();
    await page.setViewport(viewport);
    const waitFor = watchConsole(page, log);

    await page.goto(pageUrl(url, LEVEL_ONE), { waitUntil: 'load' });
    await waitFor(/wildlane: first frame/, 60);
    Object.assign(figures, await page.evaluate(() => ({
      downloadedMs: Math.round(window.wildlane.preRunMs), mainMs: Math.round(window.wildlane.mainMs),
      firstFrameMs: Math.round(window.wildlane.firstFrameMs) })));
    await waitFor(/script: start-screen/, 90);
    await new Promise((r) => setTimeout(r, 1000));   // the start screen settles
    await page.touchscreen.tap(canvasBox.x + START_BUTTON.x * width, canvasBox.y + START_BUTTON.y * height);
    await waitFor(/script: racing/, 60);

    // Frames per second of the race under way, as the page showed them.
    const frames0 = await page.evaluate(() => window.wildlane.frames);
    const t0 = Date.now();
    await new Promise((r) => setTimeout(r, 5000));
    const frames1 = await page.evaluate(() => window.wildlane.frames);
    figures.raceFps = Math.round(10 * (frames1 - frames0) / ((Date.now() - t0) / 1000)) / 10;

    const png = await page.screenshot({ type: 'png', clip: canvasBox });
    if (screenshotFile) fs.writeFileSync(screenshotFile, png);
    const stats = await pictureStats(page, png);
    figures.screenshot = stats;
    if (stats.colours < 200 || stats.brightnessRange < 80)
      fail(`the race screenshot is not a picture: ${stats.colours} colours, brightness range ${stats.brightnessRange}`);

    await waitFor(/wildlane: exit \d+/, 360);
    const exit = await page.evaluate(() => window.wildlane.exitCode);
    if (exit !== 0) fail(`level 1 ended with exit code ${exit}`);
    // The store's last commit reaches IndexedDB asynchronously: wait for the flush after the exit.
    await page.waitForFunction(() => window.wildlane.savedAfterExit, { timeout: 20000 });

    // The services went over the browser's fetch: the remote value arrived, events were posted.
    if (!log.some((t) => /Remote Config fetch success! variable: rate_interval, value: 7\b/.test(t)))
      fail('the remote configuration from the page parameter was not applied (rate_interval 7)');
    const uploads = await (await fetch(url + 'test/uploads')).json();
    const names = uploads.flatMap((b) => (b.events || []).map((e) => e.name));
    if (!names.includes('start_level_1')) fail(`no uploaded analytics batch holds start_level_1 (got ${names.length} events)`);
    figures.uploadedEvents = names.length;

    log.length = 0;
    await page.goto(pageUrl(url, AFTER_RELOAD), { waitUntil: 'load' });
    await waitFor(/wildlane: exit \d+/, 90);
    const exitAfterReload = await page.evaluate(() => window.wildlane.exitCode);
    if (exitAfterReload !== 0 || !log.some((t) => /script: level-2/.test(t)))
      fail(`after the reload the saved level is not 2 (exit ${exitAfterReload})`);

    figures.gzipBytes = gzipSizes(buildDir);
    console.log('browser-test: figures ' + JSON.stringify(figures));
    console.log('browser-test: passed (start screen, race screenshot, level 1 finished, level 2 after reload)');
  } catch (e) {
    process.exitCode = 1;
    console.error('browser-test: ' + e.message);
    console.error('browser-test: the page said:\n  ' + log.slice(-60).join('\n  '));
  } finally {
    await browser.close();
    server.kill();
    fs.rmSync(profile, { recursive: true, force: true });
  }
}

run();
