// Plays the web build in Debian's headless Chromium (software WebGL 2): the page loads and shows
// the start screen, a finger (touch events) taps start on the letterboxed canvas, the autopilot
// races level 1 to the end, a screenshot of the race must be a picture (not flat, many colours),
// the remote configuration and the analytics upload must have gone over the browser's fetch, and
// after a reload the saved level must be 2 (IndexedDB). Then, as a phone (390x844 CSS pixels,
// pixel ratio 3, touch, portrait): the drawing buffer is the device's pixels (at least 1000
// wide), a finger starts a race and 6 s into it the 3D view is drawn at full size (every WebGL
// viewport call of a second recorded), the browser finds nothing missing to install the page as
// an app, a page script that ends without quit leaves the game running, the phone turned sideways
// shows the turn cover and a new size and pixel ratio resize the buffer. Bad page parameters
// show the game's message naming the parameter and a link without parameters. Last, with the
// server stopped, a reload reaches the start screen at the saved level from the service worker's
// cache. Prints the figures of the run (download sizes gzipped and brotli, time to the first
// frame on loopback, also of a first visit with the page's CPU slowed 4x, both again on a browser
// warmed by a blank page (the *WarmBrowser figures, without the browser's own start), and on a throttled
// "Fast 4G" network, first and second visit, frames per second during the race at 1x and 4x CPU
// throttling); they are reported, not checked.
//
// usage: node browser-test.mjs BUILD_DIR [--screenshot FILE] [--width 540] [--only desktop,phone,errors,network,update,offline]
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
const ONLY = option('--only', 'desktop,phone,errors,network,update,offline').split(',');
// A phone held upright: CSS pixels, the device's pixel ratio, touch.
const PHONE = { width: 390, height: 844, deviceScaleFactor: 3, hasTouch: true, isMobile: true };
// Chromium's "Fast 4G" profile (its DevTools' figures: 9 Mbit/s down at 90 %, 1.5 up, 165 ms latency).
const FAST_4G = { offline: false, downloadThroughput: 9e6 / 8 * 0.9, uploadThroughput: 1.5e6 / 8 * 0.9, latency: 60 * 2.75 };

function fail(message) {
  console.error('browser-test: FAILED: ' + message);
  process.exitCode = 1;
  throw new Error(message);
}

// The loopback server of scripts/web serve, on a free port.
function serve(dir) {
  return new Promise((resolve, reject) => {
    const server = spawn('/usr/bin/python3', [path.join(path.dirname(new URL(import.meta.url).pathname), 'serve.py'), dir, '0', '--test-services'],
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

// What a browser downloads: every file of the build (not the precompressed copies), gzipped and
// as brotli; the served .gz/.br files where the build wrote them.
function downloadSizes(dir) {
  const sizes = { gzip: { total: 0 }, brotli: { total: 0 } };
  for (const name of fs.readdirSync(dir)) {
    const file = path.join(dir, name);
    if (!fs.statSync(file).isFile() || /\.(gz|br)$/.test(name)) continue;
    const data = fs.readFileSync(file);
    const gz = fs.existsSync(file + '.gz') ? fs.statSync(file + '.gz').size : zlib.gzipSync(data, { level: 9 }).length;
    const br = fs.existsSync(file + '.br') ? fs.statSync(file + '.br').size
                                           : zlib.brotliCompressSync(data, { params: { [zlib.constants.BROTLI_PARAM_QUALITY]: 11 } }).length;
    sizes.gzip[name] = gz;
    sizes.brotli[name] = br;
    sizes.gzip.total += gz;
    sizes.brotli.total += br;
  }
  return sizes;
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

// Counts the page's WebGL queries of the GPU's time (TIME_ELAPSED_EXT) in window.wildlaneGpuTimeQueries.
function countGpuTimeQueries() {
  const original = WebGL2RenderingContext.prototype.beginQuery;
  window.wildlaneGpuTimeQueries = 0;
  WebGL2RenderingContext.prototype.beginQuery = function (target, query) {
    if (target === 0x88BF) window.wildlaneGpuTimeQueries++;
    return original.call(this, target, query);
  };
}

// Every WebGL viewport call of the page is kept while window.wildlaneRecordViewports is true.
function recordViewports() {
  const original = WebGL2RenderingContext.prototype.viewport;
  window.wildlaneViewports = [];
  WebGL2RenderingContext.prototype.viewport = function (x, y, w, h) {
    if (window.wildlaneRecordViewports) window.wildlaneViewports.push([x, y, w, h]);
    return original.call(this, x, y, w, h);
  };
}

const seconds = (s) => new Promise((r) => setTimeout(r, s * 1000));

// Frames per second the page showed over `s` seconds.
async function measureFps(page, s) {
  const frames0 = await page.evaluate(() => window.wildlane.frames);
  const t0 = Date.now();
  await seconds(s);
  const frames1 = await page.evaluate(() => window.wildlane.frames);
  return Math.round(10 * (frames1 - frames0) / ((Date.now() - t0) / 1000)) / 10;
}

// The desktop letterbox: level 1 played to the end, then the saved level after a reload.
async function desktop(browser, url, figures) {
  const page = await browser.newPage();
  await page.setViewport(viewport);
  await page.evaluateOnNewDocument(countGpuTimeQueries);
  const log = [];
  const waitFor = watchConsole(page, log);
  try {
    await page.goto(pageUrl(url, LEVEL_ONE), { waitUntil: 'load' });
    await waitFor(/wildlane: first frame/, 60);
    Object.assign(figures, await page.evaluate(() => ({
      downloadedMs: Math.round(window.wildlane.preRunMs), mainMs: Math.round(window.wildlane.mainMs),
      firstFrameMs: Math.round(window.wildlane.firstFrameMs) })));
    await waitFor(/script: start-screen/, 90);
    await seconds(1);   // the start screen settles
    await page.touchscreen.tap(canvasBox.x + START_BUTTON.x * width, canvasBox.y + START_BUTTON.y * height);
    await waitFor(/script: racing/, 60);
    figures.raceFps = await measureFps(page, 5);

    const png = await page.screenshot({ type: 'png', clip: canvasBox });
    if (screenshotFile) fs.writeFileSync(screenshotFile, png);
    const stats = await pictureStats(page, png);
    figures.screenshot = stats;
    if (stats.colours < 200 || stats.brightnessRange < 80)
      fail(`the race screenshot is not a picture: ${stats.colours} colours, brightness range ${stats.brightnessRange}`);

    await waitFor(/wildlane: exit \d+/, 360);
    const exit = await page.evaluate(() => window.wildlane.exitCode);
    if (exit !== 0) fail(`level 1 ended with exit code ${exit}`);
    // Where this browser has the GPU timer extension the game must have enabled it: once the
    // first GPU-time query is refused (the extension not enabled), the game stops asking.
    const browserHasTimer = await page.evaluate(() => !!document.createElement('canvas').getContext('webgl2')?.getExtension('EXT_disjoint_timer_query_webgl2'));
    figures.gpuTimeQueriesDesktop = await page.evaluate(() => window.wildlaneGpuTimeQueries);
    if (browserHasTimer && !(figures.gpuTimeQueriesDesktop > 1))
      fail(`the browser has EXT_disjoint_timer_query_webgl2 but the game asked the GPU's time ${figures.gpuTimeQueriesDesktop} times in level 1`);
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
  } catch (e) {
    console.error('browser-test: the desktop page said:\n  ' + log.slice(-60).join('\n  '));
    throw e;
  } finally {
    await page.close();
  }
}

// The first frame of a first visit (a context of its own: no saved data, nothing cached) with the
// page's thread slowed `cpuSlowdown` times (4: as on a slow phone's CPU), in ms from the page's start.
async function firstVisitFirstFrame(browser, url, cpuSlowdown) {
  const context = await browser.createBrowserContext();
  const page = await context.newPage();
  await page.setViewport(viewport);
  const cdp = await page.createCDPSession();
  if (cpuSlowdown > 1) await cdp.send('Emulation.setCPUThrottlingRate', { rate: cpuSlowdown });
  const log = [];
  const waitFor = watchConsole(page, log);
  try {
    await page.goto(pageUrl(url, ['wait 1', 'quit']), { waitUntil: 'load' });
    await waitFor(/wildlane: first frame/, 60);
    return Math.round(await page.evaluate(() => window.wildlane.firstFrameMs));
  } finally {
    await context.close();
  }
}

async function firstFrameSlowCpu(browser, url, figures) {
  figures.firstFrameMs4xCpu = await firstVisitFirstFrame(browser, url, 4);
}

// firstFrameMs is the first page a freshly started Chromium opens, which also pays for the
// browser's own start (about a quarter of a second here). These first visits run in another
// freshly started Chromium after it has opened one blank page, so what is left is the game's.
async function firstFramesWarmBrowser(url, figures) {
  const profile = fs.mkdtempSync(path.join(os.tmpdir(), 'wildlane-chromium-warm-'));
  const browser = await puppeteer.launch(browserOptions(profile));
  try {
    const blank = await browser.newPage();
    await blank.goto('about:blank');
    figures.firstFrameMsWarmBrowser = await firstVisitFirstFrame(browser, url, 1);
    figures.firstFrameMs4xCpuWarmBrowser = await firstVisitFirstFrame(browser, url, 4);
  } finally {
    await browser.close();
    fs.rmSync(profile, { recursive: true, force: true });
  }
}

// A phone held upright: the device's pixels, a race at full scale, installable, a script that
// ends without quit leaves the game on.
async function phone(browser, url, figures, savedLevel) {
  const page = await browser.newPage();
  await page.emulate({ viewport: PHONE, userAgent: await browser.userAgent() });
  await page.evaluateOnNewDocument(recordViewports);
  const log = [];
  const waitFor = watchConsole(page, log);
  try {
    // No size parameter: the page sizes the buffer. No quit: the game must go on after the script.
    const script = [`wait-for level ${savedLevel} 60`, 'wait-for startable 60', 'log start-screen', 'wait-for racing 60',
                    'autopilot on', 'log racing'];
    await page.goto(`${url}index.html?script=${encodeURIComponent(script.join(';'))}`, { waitUntil: 'load' });
    await waitFor(/wildlane: first frame/, 60);
    const buffer = await page.evaluate(() => ({ width: document.getElementById('canvas').width, height: document.getElementById('canvas').height }));
    figures.phoneBuffer = `${buffer.width}x${buffer.height}`;
    if (buffer.width < 1000) fail(`on a pixel-ratio-3 phone the drawing buffer is ${buffer.width}x${buffer.height}: under 1000 px wide`);
    await waitFor(/script: start-screen/, 90);
    await seconds(1);
    const box = await page.evaluate(() => { const r = document.getElementById('canvas').getBoundingClientRect(); return { x: r.x, y: r.y, width: r.width, height: r.height }; });
    await page.touchscreen.tap(box.x + START_BUTTON.x * box.width, box.y + START_BUTTON.y * box.height);
    await waitFor(/script: racing/, 60);
    await waitFor(/script: over without quit; the game goes on/, 10);

    // 6 s into the race: a second of viewport calls. The 3D view drawn below full size would set a
    // viewport at the origin with the buffer's aspect and a smaller size.
    const fps1x = await measureFps(page, 5);
    await page.evaluate(() => { window.wildlaneViewports.length = 0; window.wildlaneRecordViewports = true; });
    await seconds(1);
    const calls = await page.evaluate(() => { window.wildlaneRecordViewports = false; return window.wildlaneViewports; });
    const full = calls.filter(([x, y, w, h]) => x === 0 && y === 0 && w === buffer.width && h === buffer.height).length;
    const scaled = calls.filter(([x, y, w, h]) => x === 0 && y === 0 && w < buffer.width && w > buffer.width / 3 &&
                                                   Math.abs(w / h - buffer.width / buffer.height) < 0.01);
    figures.phoneViewportCalls = calls.length;
    if (!full) fail(`no full-buffer viewport among ${calls.length} calls 6 s into the race`);
    figures.phoneRaceFps = fps1x;
    // Frames on time must be drawn at full scale. On a machine so loaded that the software
    // rasteriser cannot keep up, a lower scale is the governor doing its work: reported, not failed.
    if (scaled.length) {
      const what = `6 s into the race the 3D view is drawn below full size (viewport ${scaled[0].join(',')} of ${buffer.width}x${buffer.height}) at ${fps1x} fps`;
      if (fps1x >= 50) fail(what + ': the frames were on time');
      figures.phoneScaleLowered = scaled[0].slice(2).join('x');
      console.log(`browser-test: note: ${what}: the frames were late (load average ${os.loadavg()[0].toFixed(0)}), so lowering was right`);
    }
    const cdp = await page.createCDPSession();
    await cdp.send('Emulation.setCPUThrottlingRate', { rate: 4 });
    figures.phoneRaceFps4xCpu = await measureFps(page, 5);
    await cdp.send('Emulation.setCPUThrottlingRate', { rate: 1 });

    // Installable: the manifest and the worker are found, and the worker took the page.
    await page.waitForFunction(() => window.wildlane.serviceWorker === 'activated', { timeout: 60000 });
    const { installabilityErrors } = await cdp.send('Page.getInstallabilityErrors');
    if (installabilityErrors.length) fail('the page is not installable: ' + JSON.stringify(installabilityErrors));
    const manifest = await cdp.send('Page.getAppManifest');
    if (!manifest.url || (manifest.errors || []).length) fail('the manifest has errors: ' + JSON.stringify(manifest.errors));
    figures.gpuTimerQueries = await page.evaluate(() => !!document.createElement('canvas').getContext('webgl2')?.getExtension('EXT_disjoint_timer_query_webgl2'));

    // Turned sideways: the cover asks for a turn in the game's language; back upright on another
    // screen (size and pixel ratio), the buffer follows it.
    await page.setViewport({ ...PHONE, width: PHONE.height, height: PHONE.width, isLandscape: true });
    await seconds(0.5);
    const cover = await page.evaluate(() => ({ shown: getComputedStyle(document.getElementById('turn')).display !== 'none',
                                                text: document.getElementById('turn-text').textContent, language: window.wildlane.language }));
    const expected = { zh: '请把手机竖过来', en: 'Turn your phone upright' }[cover.language];
    if (!cover.shown || cover.text !== expected) fail(`sideways, the turn cover is ${cover.shown ? 'shown' : 'hidden'} with "${cover.text}" (language ${cover.language})`);
    const other = { width: 412, height: 915, deviceScaleFactor: 2.625, hasTouch: true, isMobile: true };
    await page.setViewport(other);
    await page.waitForFunction((w) => document.getElementById('canvas').width === w, { timeout: 10000 },
                               Math.min(Math.round(Math.min(other.width, other.height * 9 / 16) * other.deviceScaleFactor), 1440))
      .catch(async () => fail(`after a new size and pixel ratio the buffer is ${await page.evaluate(() => document.getElementById('canvas').width)} wide`));
    if (await page.evaluate(() => getComputedStyle(document.getElementById('turn')).display !== 'none')) fail('upright again, the turn cover still shows');
    await waitFor(/canvas: drawing buffer now/, 10);
    figures.phoneBufferAfterResize = await page.evaluate(() => `${document.getElementById('canvas').width}x${document.getElementById('canvas').height}`);

    const phoneLog = log.slice();
    if (await page.evaluate(() => window.wildlane.exitCode) !== null) fail('the game stopped after a script without quit');
    return phoneLog;
  } catch (e) {
    console.error('browser-test: the phone page said:\n  ' + log.slice(-60).join('\n  '));
    throw e;
  } finally {
    await page.close();
  }
}

// Bad page parameters: the game's message naming the parameter and a link without parameters.
const BAD_PARAMETERS = [
  { query: 'seed=-1', parameter: 'seed' },
  { query: 'seed=abc', parameter: 'seed' },
  { query: 'width=abc', parameter: 'width' },
  { query: 'width=0', parameter: 'width' },
  { query: 'width=20000', parameter: 'width' },
  { query: 'lang=xx', parameter: 'lang' },
  { query: 'script=missing-file.txt', parameter: 'script' },
];
async function errors(browser, url) {
  const page = await browser.newPage();
  await page.setViewport(viewport);
  const log = [];
  watchConsole(page, log);
  try {
    for (const c of BAD_PARAMETERS) {
      log.length = 0;
      await page.goto(`${url}index.html?${c.query}`, { waitUntil: 'load' });
      await page.waitForFunction(() => window.wildlane.notice, { timeout: 30000 })
        .catch(() => fail(`${c.query}: no message within 30 s (the page said: ${log.slice(-5).join(' | ')})`));
      const shown = await page.evaluate(() => ({
        visible: getComputedStyle(document.getElementById('notice')).display !== 'none',
        heading: document.getElementById('notice-title').textContent,
        text: document.getElementById('notice-text').textContent,
        link: document.getElementById('notice-link').getAttribute('href'),
        path: location.pathname,
      }));
      if (!shown.visible || !shown.heading.includes(c.parameter + '='))
        fail(`${c.query}: the message does not name the parameter: "${shown.heading}" / "${shown.text}"`);
      if (!shown.text.trim()) fail(`${c.query}: the game's own words are missing under "${shown.heading}"`);
      if (shown.link !== shown.path) fail(`${c.query}: the link to start again is ${shown.link}, not ${shown.path} without parameters`);
    }
  } finally {
    await page.close();
  }
}

// The first frame on a throttled network, a first visit (nothing cached) and a second one (the
// service worker's copy), in a profile of its own.
async function network(browser, url, figures) {
  const context = await browser.createBrowserContext();
  const page = await context.newPage();
  await page.emulate({ viewport: PHONE, userAgent: await browser.userAgent() });
  const cdp = await page.createCDPSession();
  await cdp.send('Network.enable');
  await cdp.send('Network.emulateNetworkConditions', FAST_4G);
  const log = [];
  const waitFor = watchConsole(page, log);
  try {
    await page.goto(`${url}index.html`, { waitUntil: 'load' });
    await waitFor(/wildlane: first frame/, 120);
    figures.fast4gFirstVisitMs = Math.round(await page.evaluate(() => window.wildlane.firstFrameMs));
    await page.waitForFunction(() => window.wildlane.serviceWorker === 'activated', { timeout: 120000 });
    log.length = 0;
    await page.goto(`${url}index.html`, { waitUntil: 'load' });
    await waitFor(/wildlane: first frame/, 120);
    figures.fast4gSecondVisitMs = Math.round(await page.evaluate(() => window.wildlane.firstFrameMs));
  } finally {
    await context.close();
  }
}

// The caches the page's origin holds, and whether a new worker waits for the old pages to go.
const cacheState = (page) => page.evaluate(async () => ({
  caches: (await caches.keys()).filter((k) => k.startsWith('wildlane-')).sort(),
  waiting: !!(await navigator.serviceWorker.getRegistration())?.waiting,
  marker: new XMLSerializer().serializeToString(document).includes('next build'),
}));

// A new build deployed (the served copy rewritten: another page, so another hash): a reload still
// runs the old build while the new worker installs beside it; the next launch runs the new one
// and only its cache is left.
async function update(browser, url, dir) {
  const sw = fs.readFileSync(path.join(dir, 'sw.js'), 'utf8');
  const oldHash = /"hash": "([0-9a-f]+)"/.exec(sw)[1];
  let page = await browser.newPage();
  try {
    await page.goto(`${url}index.html`, { waitUntil: 'load' });
    await page.waitForFunction(() => window.wildlane.serviceWorker === 'activated' && navigator.serviceWorker.controller, { timeout: 60000 });
    const before = await cacheState(page);
    if (before.caches.join() !== `wildlane-${oldHash}`) fail(`the worker's caches are ${before.caches.join()}, not wildlane-${oldHash}`);

    const newHash = oldHash.split('').reverse().join('');
    fs.appendFileSync(path.join(dir, 'index.html'), '<!-- next build -->\n');
    fs.writeFileSync(path.join(dir, 'sw.js'), sw.replace(oldHash, newHash));
    await page.reload({ waitUntil: 'load' });
    await page.waitForFunction(async () => !!(await navigator.serviceWorker.getRegistration())?.waiting, { timeout: 60000 })
      .catch(() => fail('no new worker installed after the new build was deployed'));
    const during = await cacheState(page);
    if (during.marker) fail('the running game took the new build at once (it must wait for the next launch)');
    if (during.caches.join() !== [`wildlane-${newHash}`, `wildlane-${oldHash}`].sort().join())
      fail(`while the old build runs the caches are ${during.caches.join()}`);
    await page.close();

    // The next launch: the new worker takes over once the old page is gone, which the browser
    // notices a moment after the close.
    let after = null;
    for (let attempt = 0; attempt < 20 && !after?.marker; ++attempt) {
      if (attempt) { await page.close(); await seconds(0.5); }
      page = await browser.newPage();
      await page.goto(`${url}index.html`, { waitUntil: 'load' });
      after = await cacheState(page);
    }
    await page.waitForFunction(async () => (await caches.keys()).filter((k) => k.startsWith('wildlane-')).length === 1, { timeout: 30000 })
      .catch(() => {});
    after = await cacheState(page);
    if (!after.marker) fail('the next launch still runs the old build');
    if (after.caches.join() !== `wildlane-${newHash}`) fail(`after the update the caches are ${after.caches.join()}, not only the new one`);
  } finally {
    await page.close();
  }
}

// The server stopped: a reload is served by the service worker and reaches the start screen with
// the saved level from IndexedDB.
async function offline(browser, url, server, savedLevel) {
  const page = await browser.newPage();
  await page.emulate({ viewport: PHONE, userAgent: await browser.userAgent() });
  const log = [];
  const waitFor = watchConsole(page, log);
  try {
    const script = [`wait-for level ${savedLevel} 60`, 'wait-for startable 60', 'log offline-start-screen', 'quit'];
    const target = `${url}index.html?script=${encodeURIComponent(script.join(';'))}`;
    await page.goto(target, { waitUntil: 'load' });
    await page.waitForFunction(() => navigator.serviceWorker.controller !== null, { timeout: 60000 });
    await waitFor(/wildlane: exit \d+/, 90);
    server.kill();
    await new Promise((r) => server.once('exit', r));
    if (await fetch(url).then(() => true, () => false)) fail('the server still answers after it was stopped');
    log.length = 0;
    await page.reload({ waitUntil: 'load' });
    await waitFor(/wildlane: exit \d+/, 90);
    const exit = await page.evaluate(() => window.wildlane.exitCode);
    if (exit !== 0 || !log.some((t) => /script: offline-start-screen/.test(t)))
      fail(`offline, the reload did not reach the start screen at level ${savedLevel} (exit ${exit})`);
  } catch (e) {
    console.error('browser-test: the offline page said:\n  ' + log.slice(-60).join('\n  '));
    throw e;
  } finally {
    await page.close();
  }
}

// Headless Chromium with software WebGL 2 on `profile`, a fresh folder: IndexedDB starts empty.
function browserOptions(profile) {
  return {
    executablePath: CHROMIUM,
    headless: true,
    userDataDir: profile,
    args: [...(process.getuid && process.getuid() === 0 ? ['--no-sandbox'] : []), '--use-angle=swiftshader', '--use-gl=angle',
           '--enable-unsafe-swiftshader', '--disable-background-networking', '--no-first-run', '--no-default-browser-check',
           '--autoplay-policy=no-user-gesture-required', `--window-size=${viewport.width},${viewport.height}`],
  };
}

async function run() {
  for (const f of ['index.html', 'wildlane.js', 'wildlane.wasm', 'wildlane.data', 'sw.js', 'manifest.webmanifest'])
    if (!fs.existsSync(path.join(buildDir, f))) fail(`${path.join(buildDir, f)} is missing: run scripts/web first`);
  // A copy is served: the update step rewrites it as the next build would.
  const served = fs.mkdtempSync(path.join(os.tmpdir(), 'wildlane-served-'));
  fs.cpSync(buildDir, served, { recursive: true });
  const { server, url } = await serve(served);
  const profile = fs.mkdtempSync(path.join(os.tmpdir(), 'wildlane-chromium-'));
  const browser = await puppeteer.launch(browserOptions(profile));
  const figures = {};
  const started = Date.now();
  try {
    // After the desktop run the saved level is 2; without it, a fresh profile's 1.
    const savedLevel = ONLY.includes('desktop') ? 2 : 1;
    if (ONLY.includes('desktop')) await desktop(browser, url, figures);
    if (ONLY.includes('desktop')) await firstFrameSlowCpu(browser, url, figures);
    if (ONLY.includes('desktop')) await firstFramesWarmBrowser(url, figures);
    if (ONLY.includes('phone')) await phone(browser, url, figures, savedLevel);
    if (ONLY.includes('errors')) await errors(browser, url);
    if (ONLY.includes('network')) await network(browser, url, figures);
    if (ONLY.includes('update')) await update(browser, url, served);
    if (ONLY.includes('offline')) await offline(browser, url, server, savedLevel);
    figures.downloadBytes = downloadSizes(buildDir);
    figures.seconds = Math.round((Date.now() - started) / 1000);
    console.log('browser-test: figures ' + JSON.stringify(figures));
    console.log(`browser-test: passed (${ONLY.join(', ')})`);
  } catch (e) {
    process.exitCode = 1;
    console.error('browser-test: ' + e.message);
  } finally {
    await browser.close();
    server.kill();
    fs.rmSync(profile, { recursive: true, force: true });
    fs.rmSync(served, { recursive: true, force: true });
  }
}

run();
