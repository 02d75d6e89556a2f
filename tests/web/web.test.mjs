// The web build in a real headless browser (Debian's chromium) at a phone's size with touch: a new
// player's first steps by touch, the first guided move, the page hidden and reloaded, and the saved
// progress found again. TOLVA_WEB_PAGE: the page folder (build-web/page); TOLVA_WEB_SHOTS: where the
// screenshots go (docs/web to refresh the committed ones; a scratch folder otherwise).
import assert from "node:assert/strict";
import { execFileSync } from "node:child_process";
import { mkdirSync, mkdtempSync, readFileSync, writeFileSync } from "node:fs";
import { tmpdir } from "node:os";
import { dirname, join, resolve } from "node:path";
import { test } from "node:test";
import { fileURLToPath } from "node:url";
import { brotliCompressSync, constants, gzipSync } from "node:zlib";
import { chromium } from "playwright-core";
import { crop, decodePng, meanDifference } from "./png.mjs";
import { serve } from "./server.mjs";

const here = dirname(fileURLToPath(import.meta.url));
const pageDir = resolve(process.env.TOLVA_WEB_PAGE || join(here, "../../build-web/page"));
const shots = resolve(process.env.TOLVA_WEB_SHOTS || mkdtempSync(join(tmpdir(), "tolva-web-")));
mkdirSync(shots, { recursive: true });
const DESIGN = { width: 540, height: 960 };
const sleep = (ms) => new Promise((r) => setTimeout(r, ms));

// Design points (y up, as the game's own positions) to the page's CSS pixels over the canvas.
async function toPage(page, x, y) {
  const r = await page.evaluate(() => {
    const b = document.getElementById("canvas").getBoundingClientRect();
    return { left: b.left, top: b.top, width: b.width, height: b.height };
  });
  return { x: r.left + (x / DESIGN.width) * r.width, y: r.top + ((DESIGN.height - y) / DESIGN.height) * r.height };
}

// A finger down at the first point, through the others, lifted at the last, a frame or two apart.
async function finger(cdp, page, points) {
  const at = [];
  for (const [x, y] of points) at.push(await toPage(page, x, y));
  await cdp.send("Input.dispatchTouchEvent", { type: "touchStart", touchPoints: [at[0]] });
  for (const p of at.slice(1)) {
    await sleep(30);
    await cdp.send("Input.dispatchTouchEvent", { type: "touchMove", touchPoints: [p] });
  }
  await sleep(30);
  await cdp.send("Input.dispatchTouchEvent", { type: "touchEnd", touchPoints: [] });
}

const tap = (cdp, page, x, y) => finger(cdp, page, [[x, y]]);

const SCALE = 2; // the phone's device pixels per CSS pixel

async function shot(page, name) {
  return decodePng(await page.screenshot({ path: join(shots, name) }));
}

// A part of the page's picture, the rectangle given in CSS pixels.
const part = (image, r) => crop(image, { x: r.x * SCALE, y: r.y * SCALE, width: r.width * SCALE, height: r.height * SCALE });

// The board's cells: 66 points, counted from the lower left corner of the drawn board.
const CELL = 66, BOARD = { x: 39, y: 37 };
const cell = (cx, cy) => [BOARD.x + CELL * (cx + 0.5), BOARD.y + CELL * (cy + 0.5)];

async function boardClip(page) {
  const a = await toPage(page, BOARD.x, BOARD.y + CELL * 8), b = await toPage(page, BOARD.x + CELL * 7, BOARD.y);
  return { x: a.x, y: a.y, width: b.x - a.x, height: b.y - a.y };
}

async function headerClip(page) {
  const a = await toPage(page, 0, DESIGN.height), b = await toPage(page, DESIGN.width, DESIGN.height - 90);
  return { x: a.x, y: a.y, width: b.x - a.x, height: b.y - a.y };
}

// The settings as the page's store holds them in its browser-backed folder, read with SQLite itself.
async function savedSettings(page) {
  const files = await page.evaluate(() =>
    ["settings.db", "settings.db-wal"].map((n) => {
      try {
        return Array.from(Module.FS.readFile("/data/" + n));
      } catch {
        return null;
      }
    }),
  );
  assert.ok(files[0], "the page has a settings file");
  const dir = mkdtempSync(join(tmpdir(), "tolva-saves-"));
  writeFileSync(join(dir, "settings.db"), Buffer.from(files[0]));
  if (files[1]) writeFileSync(join(dir, "settings.db-wal"), Buffer.from(files[1]));
  const rows = execFileSync("sqlite3", [join(dir, "settings.db"), "SELECT * FROM settings ORDER BY 1"], {
    encoding: "utf8",
  });
  return Object.fromEntries(rows.trim().split("\n").map((line) => [line.split("|")[0], line]));
}

const staminaOf = (settings) => Number((settings.playerTiLi || "").split("|")[2]);

// A tab switch or a locked phone: headless chromium never hides a page itself, so the page is told
// what the browser tells it then.
async function setVisibility(page, state) {
  await page.evaluate((s) => {
    Object.defineProperty(document, "visibilityState", { value: s, configurable: true });
    Object.defineProperty(document, "hidden", { value: s === "hidden", configurable: true });
    document.dispatchEvent(new Event("visibilitychange"));
  }, state);
}

async function open(page) {
  const started = Date.now();
  await page.goto(page.url() === "about:blank" ? globalThis.pageUrl : page.url());
  await page.waitForFunction(() => window.Module && Module.firstFrameMs, null, { timeout: 20000 });
  return { firstFrameMs: await page.evaluate(() => Module.firstFrameMs), wallMs: Date.now() - started };
}

test("the page's download, compressed as a web server sends it", () => {
  let gzip = 0, brotli = 0;
  for (const name of ["index.html", "index.js", "index.wasm", "index.data"]) {
    const bytes = readFileSync(join(pageDir, name));
    gzip += gzipSync(bytes, { level: 9 }).length;
    brotli += brotliCompressSync(bytes, { params: { [constants.BROTLI_PARAM_QUALITY]: 9 } }).length;
  }
  console.log(`web: page download ${(gzip / 1e6).toFixed(2)} MB gzip, ${(brotli / 1e6).toFixed(2)} MB brotli`);
  assert.ok(gzip < 15e6, `the page is ${gzip} bytes gzipped`);
});

test("a new player's first steps by touch, kept over a reload", async () => {
  const server = await serve(pageDir);
  globalThis.pageUrl = `http://127.0.0.1:${server.address().port}/`;
  const browser = await chromium.launch({
    executablePath: process.env.TOLVA_CHROMIUM || "/usr/bin/chromium",
    args: ["--no-sandbox", "--use-angle=swiftshader", "--enable-unsafe-swiftshader", "--autoplay-policy=no-user-gesture-required"],
  });
  try {
    const context = await browser.newContext({
      viewport: { width: 412, height: 915 }, deviceScaleFactor: SCALE, isMobile: true, hasTouch: true,
    });
    const page = await context.newPage();
    const errors = [];
    page.on("pageerror", (e) => errors.push(e.message));
    page.on("console", (m) => {
      if (m.type() === "error") errors.push(m.text());
    });
    const cdp = await context.newCDPSession(page);

    const first = await open(page);
    console.log(`web: first frame ${first.firstFrameMs.toFixed(0)} ms after the page started`);
    await sleep(3300);
    await shot(page, "1_logo.png");
    await tap(cdp, page, 440, 860); // the notice's close button
    await sleep(1000);
    await shot(page, "2_title.png");
    await tap(cdp, page, 270, 250); // start
    await sleep(1800);
    await tap(cdp, page, 270, 480); // a touch on the story asks whether to skip it
    await sleep(400);
    await shot(page, "3_story_skip.png");
    await tap(cdp, page, 180, 444); // yes
    await sleep(1200);
    const menuHeader = part(await shot(page, "4_menu.png"), await headerClip(page));
    await tap(cdp, page, 150, 232); // stage 1 on the map
    await sleep(700);
    await shot(page, "5_prepare.png");
    // The tutorial's step over the preparation closes at a touch and points at "go".
    await sleep(1000);
    await tap(cdp, page, 270, 600);
    await sleep(500);
    await tap(cdp, page, 380, 80); // go
    await sleep(3000);

    // The first stage takes only its guided move: a swipe to the right is refused and the board stays;
    // the guided swipe to the left makes a line and the board changes.
    const clip = await boardClip(page);
    const before = part(await shot(page, "6_battle.png"), clip);
    const [rx, ry] = cell(5, 2);
    await finger(cdp, page, [[rx, ry], [rx + CELL / 2, ry], [rx + CELL, ry]]);
    await sleep(1200);
    const refused = part(await shot(page, "7_battle_refused_move.png"), clip);
    const [lx, ly] = cell(6, 2);
    await finger(cdp, page, [[lx, ly], [lx - CELL / 2, ly], [lx - CELL, ly]]);
    await sleep(2500);
    const moved = part(await shot(page, "8_battle_after_move.png"), clip);
    assert.ok(meanDifference(before, refused) < 2, "a refused swipe leaves the board as it was");
    assert.ok(meanDifference(refused, moved) > 8, "the guided swipe changed the board");

    // Hidden, the game commits its progress and the page copies it to the browser's storage.
    const copies = await page.evaluate(() => Module.tolvaSaves.copies);
    await setVisibility(page, "hidden");
    await page.waitForFunction((n) => Module.tolvaSaves.copies > n && !Module.tolvaSaves.busy, copies);
    const saved = await savedSettings(page);
    assert.equal(saved.isHavePlot, "isHavePlot|1|1|", "the story counts as seen");
    assert.equal(staminaOf(saved), 9, "the first battle's stamina is spent");
    await setVisibility(page, "visible");

    await page.reload();
    await page.waitForFunction(() => window.Module && Module.firstFrameMs, null, { timeout: 20000 });
    assert.deepEqual(await savedSettings(page), saved, "the reloaded page reads back what was saved");
    await sleep(3300);
    await tap(cdp, page, 440, 860);
    await sleep(1000);
    await tap(cdp, page, 270, 250);
    await sleep(2200);
    // No story this time: the menu comes straight after the title.
    const header = part(await shot(page, "9_menu_after_reload.png"), await headerClip(page));
    assert.ok(meanDifference(menuHeader, header) < 12, "the menu shows again after the title");

    // A plain reload, as a player would, with progress that no commit has seen yet: the stamina of a
    // second battle, spent once its first move is made.
    await tap(cdp, page, 150, 232);
    await sleep(700);
    await tap(cdp, page, 380, 80);
    await sleep(3000);
    await finger(cdp, page, [[lx, ly], [lx - CELL / 2, ly], [lx - CELL, ly]]);
    await sleep(1500);
    await page.reload();
    await page.waitForFunction(() => window.Module && Module.firstFrameMs, null, { timeout: 20000 });
    const reloaded = await savedSettings(page);
    assert.equal(reloaded.isHavePlot, saved.isHavePlot);
    assert.equal(staminaOf(reloaded), staminaOf(saved) - 1, "the stamina spent just before the reload is kept");
    assert.deepEqual(errors, [], "the page reported no errors");
  } finally {
    await browser.close();
    server.close();
  }
});
