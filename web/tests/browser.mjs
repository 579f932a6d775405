// The browser build played in headless Chromium as on a phone (touch, portrait, high pixel
// density): tap to start, drag to walk, a screenshot that shows the stage and its badge, a
// stage won with the developer keys, then a reload and a browser restart that open the next
// stage from the save in IndexedDB. Prints the load-to-first-frame time and the frame figures.
//   node web/tests/browser.mjs [build/web] [screenshot.png]
import { existsSync, mkdtempSync, rmSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { delimiter, join } from 'node:path';
import { chromium } from 'playwright-core';
import { serve } from '../serve.mjs';
import { decodePng } from './png.mjs';

const folder = process.argv[2] || 'build/web';
const screenshotPath = process.argv[3] || join(folder, 'browser-test.png');
// Slow software drawing on a small machine: generous, but a stuck page still fails.
const kTimeout = 120_000;

function findChromium() {
  if (process.env.FISTFALL_CHROMIUM) return process.env.FISTFALL_CHROMIUM;
  for (const dir of (process.env.PATH || '').split(delimiter)) {
    for (const name of ['chromium', 'chromium-browser']) {
      if (existsSync(join(dir, name))) return join(dir, name);
    }
  }
  throw new Error('no chromium on PATH (or set FISTFALL_CHROMIUM)');
}

const chromiumArgs = [
  // WebGL2 on the CPU: headless machines have no GPU.
  '--use-angle=swiftshader', '--enable-unsafe-swiftshader',
  '--autoplay-policy=no-user-gesture-required',
  // The machine's network is closed: no update checks, sync or QUIC probes.
  '--disable-background-networking', '--disable-component-update', '--disable-sync',
  '--no-first-run', '--disable-quic',
];
// A phone held upright: touch, mobile layout, twice the pixels of its CSS size.
const phone = { viewport: { width: 360, height: 720 }, deviceScaleFactor: 2, isMobile: true, hasTouch: true };

function check(condition, message) {
  if (!condition) throw new Error(message);
  console.log(`ok: ${message}`);
}

async function open(profile) {
  return chromium.launchPersistentContext(profile, {
    executablePath: findChromium(), headless: true, args: chromiumArgs, ...phone,
  });
}

// The page's program log, kept per page.
function watch(page) {
  const log = [];
  page.on('console', (message) => log.push(message.text()));
  page.on('pageerror', (error) => log.push(`page error: ${error.message}`));
  return log;
}

async function framesAfter(page, count) {
  await page.waitForFunction((n) => window.Module && Module.frames >= n, count, { timeout: kTimeout });
}

async function waitFrames(page, count) {
  const now = await page.evaluate(() => Module.frames);
  await framesAfter(page, now + count);
}

async function drag(page, from, to, milliseconds) {
  const touch = await page.context().newCDPSession(page);
  const steps = Math.max(2, Math.round(milliseconds / 50));
  await touch.send('Input.dispatchTouchEvent', { type: 'touchStart', touchPoints: [{ x: from.x, y: from.y }] });
  for (let i = 1; i <= steps; i++) {
    const x = from.x + ((to.x - from.x) * i) / steps;
    const y = from.y + ((to.y - from.y) * i) / steps;
    await touch.send('Input.dispatchTouchEvent', { type: 'touchMove', touchPoints: [{ x, y }] });
    await page.waitForTimeout(milliseconds / steps);
  }
  await touch.send('Input.dispatchTouchEvent', { type: 'touchEnd', touchPoints: [] });
  await touch.detach();
}

// The stages started so far, from the game's analytics file in the save folder.
async function startedLevels(page) {
  return page.evaluate(() => {
    const file = '/save/fistfall/analytics.jsonl';
    if (!FS.analyzePath(file).exists) return [];
    return FS.readFile(file, { encoding: 'utf8' }).split('\n').filter((line) => line)
      .map((line) => JSON.parse(line)).filter((event) => event.event === 'level_started')
      .map((event) => event.level);
  });
}

async function saves(page) {
  return page.evaluate(() => Module.fistfallSaved || 0);
}

// Not blank: many colours over the frame. The badge: the top middle holds the badge's warm
// colour with light lettering on it.
function judgeScreenshot(png) {
  const colours = new Set();
  for (let y = 0; y < png.height; y += 4) {
    for (let x = 0; x < png.width; x += 4) colours.add(png.pixel(x, y).map((c) => c >> 3).join());
  }
  let warm = 0, light = 0, total = 0;
  for (let y = Math.round(png.height * 0.03); y < png.height * 0.075; y++) {
    for (let x = Math.round(png.width * 0.35); x < png.width * 0.65; x++) {
      const [r, g, b] = png.pixel(x, y);
      total++;
      if (r - b > 70 && r >= g && g > b) warm++;
      if (Math.max(r, g, b) - Math.min(r, g, b) < 35 && Math.min(r, g, b) > 100) light++;
    }
  }
  return { colours: colours.size, warm: warm / total, light: light / total };
}

const server = await serve(folder, 0);
const base = `http://127.0.0.1:${server.address().port}/`;
const query = process.env.FISTFALL_WEB_QUERY ?? '?developer-keys&stats';
const profile = mkdtempSync(join(tmpdir(), 'fistfall-browser-'));
let context;
try {
  context = await open(profile);
  let page = context.pages()[0] || (await context.newPage());
  let log = watch(page);
  await page.goto(base + query);
  await framesAfter(page, 1);
  const firstFrame = await page.evaluate(() => Module.firstFrameAt);
  console.log(`figure: page load to first frame ${Math.round(firstFrame)} ms`);
  await framesAfter(page, 30);

  const size = page.viewportSize();
  const middle = { x: size.width / 2, y: size.height * 0.6 };
  await page.touchscreen.tap(middle.x, middle.y);
  await waitFrames(page, 10);
  check((await startedLevels(page)).at(-1) === 1, 'a tap starts stage 1');

  await drag(page, middle, { x: middle.x + 60, y: middle.y - 90 }, 3000);
  await waitFrames(page, 5);
  // A skill offer may dim the stage by now: the first card is taken, as a player would, until
  // the stage shows again.
  let judged;
  for (let attempt = 0; attempt < 4; attempt++) {
    judged = judgeScreenshot(decodePng(await page.screenshot({ path: screenshotPath })));
    console.log(`screenshot ${screenshotPath}: ${judged.colours} colours, badge ${(judged.warm * 100).toFixed(0)}% warm, ${(judged.light * 100).toFixed(0)}% lettering`);
    if (judged.warm > 0.3 && judged.light > 0.05) break;
    await page.touchscreen.tap(middle.x, size.height * 0.39);
    await waitFrames(page, 20);
  }
  check(judged.colours > 200, 'the screenshot shows a scene, not a blank canvas');
  check(judged.warm > 0.3 && judged.light > 0.05, 'the stage badge is drawn with its lettering');

  const savedBefore = await saves(page);
  await page.keyboard.press('c');
  // A skill offer may still be up (its first card is taken); the win panel comes after a short
  // delay and ignores presses for a moment: press its NEXT button until stage 2 opens (other
  // saves, such as the stage's coins, come first). A tap at the first card's height falls on
  // the win panel's stars, and one at NEXT's between the offer's cards.
  for (let attempt = 0; attempt < 20 && (await startedLevels(page)).at(-1) !== 2; attempt++) {
    await page.touchscreen.tap(middle.x, size.height * 0.39);
    await waitFrames(page, 10);
    await page.touchscreen.tap(middle.x, size.height * 0.76);
    await waitFrames(page, 10);
  }
  check((await startedLevels(page)).at(-1) === 2, "the stage clear panel's NEXT opens stage 2");
  await page.waitForFunction((n) => Module.fistfallSaved > n, savedBefore, { timeout: kTimeout });
  await page.waitForFunction(() => !Module.fistfallSync.running, null, { timeout: kTimeout });
  console.log('ok: the developer key wins the stage, and the next one is stored in IndexedDB');

  // --stats lines once a second; the first holds the start-up frames.
  const statsLines = log.filter((line) => line.startsWith('fps='));
  writeFileSync(join(folder, 'browser-test-stats.txt'), statsLines.join('\n') + '\n');
  const median = (values) => values.sort((a, b) => a - b)[Math.floor(values.length / 2)];
  const field = (name) => statsLines.slice(1).map((line) => Number(line.match(new RegExp(`${name}=([0-9.]+)`))[1]));
  if (statsLines.length > 1) {
    const frameCpu = median(field('frame_cpu_ms'));
    const renderCpu = median(field('render_cpu_ms'));
    const simulation = frameCpu - renderCpu;
    console.log(`figure: medians over ${statsLines.length - 1} s: ${median(field('fps'))} fps, frame CPU ${frameCpu} ms, ` +
      `render CPU ${renderCpu} ms, simulation ${simulation.toFixed(2)} ms = ${Math.round((100 * simulation) / frameCpu)}% of the frame's CPU time, ` +
      `${Math.round((100 * simulation) / (1000 / 60))}% of a 60 Hz frame`);
  }

  await page.reload();
  await framesAfter(page, 30);
  await page.touchscreen.tap(middle.x, middle.y);
  await waitFrames(page, 10);
  check((await startedLevels(page)).at(-1) === 2, 'after a reload the next stage opens from the save');

  await context.close();
  context = await open(profile);
  page = context.pages()[0] || (await context.newPage());
  log = watch(page);
  await page.goto(base + query);
  await framesAfter(page, 30);
  await page.touchscreen.tap(middle.x, middle.y);
  await waitFrames(page, 10);
  check((await startedLevels(page)).at(-1) === 2, 'after a browser restart the save still opens the next stage');
  const errors = log.filter((line) => /page error|abort|exception/i.test(line));
  check(errors.length === 0, `no program errors in the page (${errors.join('; ') || 'none'})`);
  console.log('browser test passed');
} finally {
  if (context) await context.close().catch(() => {});
  server.close();
  rmSync(profile, { recursive: true, force: true });
}
