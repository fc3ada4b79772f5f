// The browser build played in Debian's chromium against a real lumora-server --web: the
// logo, the tutorial, classic levels 1 and 2 by taps computed from the game's own state (a
// touch through chromium's touch emulation turns a tile), a reload that keeps the progress,
// Escape and the browser's back as the back key, a global puzzle from the same server whose
// author's name needs the fallback font the first screen's data leaves out, a catalogue road
// played as an automation script and its pictures set against the desktop's, the address
// opener's new tab, the software renderer in a browser without WebGL, and the notice of a
// server gone. Screenshots go to the output folder and must not be blank. With --figures it
// also times the page.
//   node browser-test.mjs SERVER SITE OUTPUT [--figures]
import { spawn, spawnSync } from "node:child_process";
import {
  mkdirSync, mkdtempSync, readFileSync, readdirSync, rmSync, statSync, writeFileSync,
} from "node:fs";
import { tmpdir } from "node:os";
import { dirname, join } from "node:path";
import { fileURLToPath } from "node:url";
import { gzipSync } from "node:zlib";
import puppeteer from "puppeteer-core";

const [serverProgram, site, output] = process.argv.slice(2);
const figures = process.argv.includes("--figures");
const scratch = mkdtempSync(join(tmpdir(), "lumora-web-"));
const log = (...parts) => console.log("web:", ...parts);
const sleep = (ms) => new Promise((done) => setTimeout(done, ms));
const CATALOGUE = join(dirname(fileURLToPath(import.meta.url)), "../../tools/catalogue/catalogue.py");
const FALLBACK_FONT = "/resources/fonts/DroidSansFallback.ttf";
// The global puzzle's author: the main font lacks the last two characters.
const AUTHOR = "Mira \u661f\u91ce";
const PHONE = { width: 390, height: 844, deviceScaleFactor: 2, isMobile: true, hasTouch: true };

function fail(message) {
  throw new Error(message);
}

async function startServer() {
  const server = spawn(serverProgram, ["--listen", "127.0.0.1:0", "--database",
    "sqlite:" + join(scratch, "server.sqlite"), "--no-seed", "--web", site],
  { stdio: ["ignore", "pipe", "pipe"] });
  server.requests = "";
  server.stderr.on("data", (chunk) => { server.requests += chunk; });
  const address = await new Promise((found, failed) => {
    let text = "";
    server.stdout.on("data", (chunk) => {
      text += chunk;
      const match = /listening on (http:\S+)/.exec(text);
      if (match) found(match[1]);
    });
    server.on("exit", () => failed(new Error("lumora-server stopped: " + server.requests)));
  });
  server.address = address + "/";
  await publishPuzzle(server);
  return server;
}

// The one global puzzle there is: a square of four corners.
async function publishPuzzle(server) {
  const corner = (row, column, correctRotation) =>
    ({ type: 1, row, column, lastRotation: 0, correctRotation });
  const level = { data: [corner(0, 0, 90), corner(0, 1, 180), corner(1, 0, 0), corner(1, 1, 270)],
    staticColor: 4 };
  const reply = await fetch(server.address + "androidv2_loop_publish_level", {
    method: "POST",
    body: new URLSearchParams({ user_id: "web-author-1", level_string: JSON.stringify(level),
      fullname: AUTHOR, user_local_id: "9" }),
  });
  const text = await reply.text();
  if (!text.includes("level_id")) fail("the puzzle was not published: " + text);
}

async function launch(profile = "profile", extra = []) {
  const args = ["--headless", "--disable-gpu", "--disable-quic", "--no-first-run",
    "--disable-background-networking", "--disable-component-update", "--disable-sync",
    "--user-data-dir=" + join(scratch, profile), ...extra];
  if (process.getuid && process.getuid() === 0) args.push("--no-sandbox");
  return puppeteer.launch({ executablePath: "/usr/bin/chromium", headless: true, args });
}

// The node tree helpers, as the desktop's automation reads it.
function findAll(node, test, found = []) {
  if (!node) return found;
  if (test(node)) found.push(node);
  for (const child of node.children) findAll(child, test, found);
  return found;
}
const typed = (type) => (node) => node.type === type;
const button = (tag) => (node) => node.type === "LumButton" && node.tag === tag;
const tagged = (type, tag) => (node) => node.type === type && node.tag === tag;
const textStarting = (start) => (node) =>
  typeof node.text === "string" && node.text.startsWith(start);

async function tree(page) {
  return page.evaluate(() => window.lumora && lumora.sceneTree());
}

async function waitFor(page, test, what, seconds = 30) {
  const until = Date.now() + seconds * 1000;
  while (Date.now() < until) {
    const found = findAll(await tree(page), test);
    if (found.length > 0) return found[0];
    await sleep(100);
  }
  fail("no " + what + " after " + seconds + " s");
}

async function waitForNone(page, test, what, seconds = 10) {
  const until = Date.now() + seconds * 1000;
  while (Date.now() < until) {
    if (findAll(await tree(page), test).length === 0) return;
    await sleep(100);
  }
  fail(what + " still there after " + seconds + " s");
}

async function tapPoint(page, x, y, how = "touch") {
  const [px, py] = await page.evaluate((gx, gy) => lumora.toPage(gx, gy), x, y);
  if (how === "touch") await page.touchscreen.tap(px, py);
  else await page.mouse.click(px, py);
}

async function tapNode(page, node, how) {
  const [left, top, width, height] = node.box;
  await tapPoint(page, left + width / 2 + 2, top + height / 2 + 2, how);
}

async function tapCentre(page, how) {
  const [width, height] = await page.evaluate(() => [lumora.frameWidth, lumora.frameHeight]);
  await tapPoint(page, width / 2, height / 2, how);
}

// The taps the level solver finds for the board on screen, each given time to turn.
async function solve(page, how) {
  const taps = await page.evaluate(() => lumora.solvingTaps());
  if (!taps) fail("no solvable board on screen");
  for (const [x, y] of taps) {
    await tapPoint(page, x, y, how);
    await sleep(250);
  }
  return taps.length;
}

// Distinct colours on a grid of the picture: a blank page has one or two.
async function colours(page, png) {
  return page.evaluate(async (base64) => {
    const blob = await (await fetch("data:image/png;base64," + base64)).blob();
    const picture = await createImageBitmap(blob);
    const canvas = new OffscreenCanvas(picture.width, picture.height);
    const context = canvas.getContext("2d");
    context.drawImage(picture, 0, 0);
    const pixels = context.getImageData(0, 0, picture.width, picture.height).data;
    const seen = new Set();
    for (let y = 0; y < picture.height; y += 7) {
      for (let x = 0; x < picture.width; x += 7) {
        const at = (y * picture.width + x) * 4;
        seen.add((pixels[at] << 16) | (pixels[at + 1] << 8) | pixels[at + 2]);
      }
    }
    return seen.size;
  }, png.toString("base64"));
}

async function shoot(page, name) {
  const png = await page.screenshot({ path: join(output, name + ".png") });
  const count = await colours(page, png);
  if (count < 8) fail(name + ".png is blank (" + count + " colours)");
  log("screenshot", name + ".png", count, "colours");
}

async function settings(page) {
  return page.evaluate(() => JSON.parse(new TextDecoder().decode(
    Module.FS.readFile("/data/lumora-loop/settings.json"))));
}

// A page at a phone's size, or at `viewport`; with `automation` the game plays that script.
async function openPhone(browser, address, { viewport = PHONE, automation } = {}) {
  const page = await browser.newPage();
  await page.setViewport(viewport);
  if (automation) {
    await page.evaluateOnNewDocument((value) => { window.lumoraAutomation = value; }, automation);
  }
  page.on("pageerror", (error) => log("page error:", error.message));
  page.on("console", (line) => {
    if (/error|abort/i.test(line.text())) log("console:", line.text());
  });
  const started = Date.now();
  await page.goto(address);
  page.loadedAt = started;
  return page;
}

// Every rotation in a node's subtree, as text.
function turns(node) {
  return JSON.stringify(findAll(node, () => true).map((each) => each.rotation));
}

// One touch through chromium's touch emulation turns the tile under it.
async function touchTurnsATile(page) {
  const [x, y] = (await page.evaluate(() => lumora.solvingTaps()))[0];
  const under = (node) => node.type === "LoopTile" && node.box[0] <= x && x <= node.box[0] +
    node.box[2] && node.box[1] <= y && y <= node.box[1] + node.box[3];
  const before = findAll(await tree(page), under)[0];
  if (!before) fail("no tile under the first solving tap");
  await tapPoint(page, x, y, "touch");
  await sleep(500);
  const after = findAll(await tree(page), under)[0];
  if (turns(after) === turns(before)) fail("a touch did not turn the tile: " + turns(after));
  log("a touch turned the tile:", turns(before), "->", turns(after));
}

async function classicLevel(page, number) {
  await waitForNone(page, typed("LCompleteLayer"), "the last level's overlay");
  await waitFor(page, typed("GameScene"), "classic level " + number);
  await sleep(3200);
  if (number === 2) await touchTurnsATile(page);
  const taps = await solve(page, "touch");
  await waitFor(page, typed("LCompleteLayer"), "level " + number + " solved", 10);
  log("classic level", number, "solved with", taps, "taps");
  // The overlay takes taps once it is presented.
  await sleep(1200);
  return taps;
}

async function playThrough(browser, server) {
  const page = await openPhone(browser, server.address);
  await waitFor(page, typed("Loading"), "logo");
  // The logo fades in over the first second.
  await sleep(1500);
  await shoot(page, "logo");
  await waitFor(page, textStarting("TAP TO ROTATE"), "tutorial", 20);
  await sleep(800);
  await shoot(page, "tutorial");
  await solve(page, "mouse");
  await sleep(1200);
  await tapCentre(page, "mouse");
  await sleep(3200);
  await classicLevel(page, 1);
  await shoot(page, "classic-1-solved");
  await tapCentre(page, "touch");
  await classicLevel(page, 2);
  await sleep(1500);
  const saved = await settings(page);
  if (!saved.tutorialDone || saved.bestCompletedLevel !== 1) {
    fail("progress not saved: " + JSON.stringify(saved));
  }
  // The settings' last write reaches IndexedDB within moments.
  await sleep(1000);
  await page.reload();
  await waitFor(page, typed("MenuLayer"), "main menu after the reload", 20);
  const kept = await settings(page);
  if (kept.bestCompletedLevel !== 1 || !kept.tutorialDone) {
    fail("progress lost across the reload: " + JSON.stringify(kept));
  }
  log("progress kept across the reload:", kept.bestCompletedLevel + 1, "levels");
  await sleep(1500);
  await shoot(page, "menu-after-reload");
  await backKeys(page);
  return page;
}

// Whether the main menu's leave question shows on the lower half of the frame.
async function asksToLeave(page) {
  const height = await page.evaluate(() => lumora.frameHeight);
  const question = findAll(await tree(page), textStarting("LEAVE THE GAME?"))[0];
  return question !== undefined && question.box[1] > height / 2 && question.box[1] < height;
}

// Escape and the browser's back are the game's back key: each asks before leaving.
async function backKeys(page) {
  for (const [name, press] of [["Escape", () => page.keyboard.press("Escape")],
    ["the browser's back", () => page.evaluate(() => history.back())]]) {
    await press();
    await sleep(1000);
    if (!(await asksToLeave(page))) fail(name + " did not ask before leaving");
    await tapNode(page, await waitFor(page, button(28), "the stay button"), "touch");
    await sleep(1000);
    if (await asksToLeave(page)) fail("the leave question stayed after the stay button");
  }
  log("Escape and the browser's back work as the back key");
}

async function hasFallbackFont(page) {
  return page.evaluate((file) => Module.FS.analyzePath(file).exists, FALLBACK_FONT);
}

// A desktop-style sign-in (the identity file in the data folder), then a random global puzzle
// from the page's own server, by an author whose name needs the fallback font.
async function globalPuzzle(page, server) {
  await page.evaluate(() => Module.FS.writeFile("/data/lumora-loop/facebook_identity.json",
    JSON.stringify({ id: "fb-web-1", first_name: "Web", last_name: "Player",
      name: "Web Player" })));
  if (await hasFallbackFont(page)) fail("the fallback font came before a text needed it");
  await tapNode(page, await waitFor(page, button(70), "global puzzles button"), "touch");
  await tapNode(page, await waitFor(page, button(50), "sign-in button", 10), "touch");
  const author = await waitFor(page, textStarting("PUZZLE BY\n"), "a global puzzle", 30);
  if (!author.text.includes("\u661f")) fail("the author's name is cut: " + author.text);
  const until = Date.now() + 20000;
  while (!(await hasFallbackFont(page)) && Date.now() < until) await sleep(100);
  if (!(await hasFallbackFont(page))) fail("the author's name did not bring the fallback font");
  log("the fallback font came for", JSON.stringify(author.text));
  await sleep(2500);
  await shoot(page, "global-puzzle");
  await solve(page, "touch");
  await waitFor(page, tagged("LevelCompleteLayer", 8), "the global puzzle solved", 10);
  await sleep(1500);
  await shoot(page, "global-puzzle-solved");
  if (!server.requests.includes("loop_get_random_level")) {
    fail("the puzzle did not come from the page's server");
  }
}

// Waits for the page's automation script to end; its state: "done" or the error.
async function scriptEnd(page, what, seconds = 120) {
  const until = Date.now() + seconds * 1000;
  while (Date.now() < until) {
    const status = await page.evaluate(() => window.lumora && lumora.status());
    if (status && status.script !== "running") return status.script;
    await sleep(200);
  }
  fail(what + " still running after " + seconds + " s");
}

function catalogue(...args) {
  const run = spawnSync("/usr/bin/python3", [CATALOGUE, ...args], { encoding: "utf8" });
  if (run.error || run.stderr.trim()) log("catalogue:", run.error || run.stderr.trim());
  return run;
}

async function readGameFile(page, file) {
  const base64 = await page.evaluate((path) => {
    const bytes = Module.FS.readFile(path);
    let text = "";
    for (let at = 0; at < bytes.length; at += 0x8000) {
      text += String.fromCharCode(...bytes.subarray(at, at + 0x8000));
    }
    return btoa(text);
  }, file);
  return Buffer.from(base64, "base64");
}

// Pictures of the browser may differ from the desktop's in this share of their compact form's
// pixels at most, in the known ways below. More is a screen that differs.
const DIFFERENT_SHARE = 0.05;
// The states the browser's software renderer draws a little otherwise, and why.
const SOFTWARE_DIFFERENCES = {
  // Its pixels are at most one level apart (80 000 of them, the background's dark shades),
  // which the compact form's palette turns into a few pixels beyond the tolerance.
  "tutorial-solved": "one level of rounding",
};

// The catalogue's first road, played by the browser's game as the desktop's headless one
// plays it (the same script, seed and size), its pictures set against the desktop's
// committed ones by the catalogue's own comparison: those of SDL's software renderer, which
// the desktop's headless run draws with too, within the catalogue's tolerance.
async function catalogueRoad(server, renderer) {
  const size = "720x1280";
  const road = JSON.parse(catalogue("script", "--roads", "start", "--sizes", size).stdout);
  const browser = await launch("profile-catalogue-" + renderer);
  try {
    const page = await openPhone(browser, server.address +
      (renderer === "software" ? "?renderer=software" : ""), {
      viewport: { width: 720, height: 1280, deviceScaleFactor: 1 },
      automation: { script: road.script, seed: 7,
        data: { "settings.json": JSON.stringify(road.settings) } },
    });
    const state = await scriptEnd(page, "the catalogue's start road");
    if (state !== "done") fail("the catalogue's start road stopped: " + state);
    const out = join(output, "catalogue-" + renderer);
    mkdirSync(join(out, "plain", size), { recursive: true });
    for (const name of road.states) {
      writeFileSync(join(out, "plain", size, name + ".png"),
        await readGameFile(page, "/" + name + ".png"));
    }
    const compared = catalogue("compare", "--out", out, "--sizes", size, "--roads", "start");
    const differing = compared.stdout.split("\n").filter((line) => line.startsWith(size));
    const compact = (720 / 4) * (1280 / 4);
    for (const line of differing) {
      const state = line.split(" ")[1].replace(/:$/, "");
      const pixels = Number(/: (\d+) pixels/.exec(line)?.[1] ?? compact);
      // SDL's software renderer draws as the desktop's headless run does; WebGL filters
      // scaled pictures and the glows' edges otherwise.
      const why = renderer === "webgl" ? "WebGL's filtering" : SOFTWARE_DIFFERENCES[state];
      log("catalogue, " + renderer + ":", line, why ? "(" + why + ")" : "");
      if (!why || pixels > compact * DIFFERENT_SHARE) {
        fail("the browser's " + renderer + " picture of " + state + " differs from the desktop's");
      }
    }
    log("the start road's", road.states.length, renderer, "pictures:", differing.length,
      "beyond the catalogue's tolerance, each for its known reason");
  } finally {
    await browser.close();
  }
}

const SETTLED = { tutorialDone: true, follow_social_1: true, follow_social_2: true,
  follow_social_3: true };

// The rate button of a level's overlay opens the store's page in a new tab (or, on the
// overlays that show it instead, the Facebook button the game's page); then, with the server
// gone, global puzzles tell the player there is no connection.
async function openerAndOffline(server) {
  const browser = await launch("profile-scripted");
  try {
    const rated = await openPhone(browser, server.address, {
      automation: { script: "wait 6\ntapon type=LumButton tag=65\nwait 3.8\nsolve\nwait 1.5\n",
        seed: 7, data: { "settings.json": JSON.stringify({ ...SETTLED, bestCompletedLevel: 6,
          lastUnlockedLevel: 7, presentLevelIndex: 6 }) } },
    });
    const state = await scriptEnd(rated, "the way to level 7's overlay");
    if (state !== "done") fail("the way to level 7's overlay stopped: " + state);
    const opened = new Promise((found) => browser.once("targetcreated", found));
    const opener = await waitFor(rated, (node) => button(10)(node) || button(62)(node),
      "the overlay's rate or page button");
    await tapNode(rated, opener, "touch");
    const tab = await Promise.race([opened, sleep(5000).then(() => null)]);
    if (!tab || tab.type() !== "page") fail("the button " + opener.tag + " opened no tab");
    log("the button", opener.tag, "opened a tab at", tab.url());
    await rated.close();

    const menu = await openPhone(browser, server.address, {
      automation: { script: "wait 6\n",
        data: { "settings.json": JSON.stringify({ ...SETTLED, lastUnlockedLevel: 25 }) } },
    });
    await scriptEnd(menu, "the way to the menu");
    server.kill("SIGTERM");
    await new Promise((gone) => server.once("exit", gone));
    await tapNode(menu, await waitFor(menu, button(70), "global puzzles button"), "touch");
    await waitFor(menu, typed("CheckInternetLayer"), "the no-connection notice", 15);
    await sleep(800);
    await shoot(menu, "no-connection");
  } finally {
    await browser.close();
  }
}

// A browser without WebGL still shows the game, through SDL's software renderer.
async function withoutWebGl(server) {
  const browser = await launch("profile-without-webgl", ["--disable-3d-apis"]);
  try {
    const page = await openPhone(browser, server.address);
    await waitFor(page, textStarting("TAP TO ROTATE"), "tutorial without WebGL", 20);
    await sleep(800);
    if ((await page.evaluate(() => lumora.status())).accelerated) {
      fail("the renderer claims WebGL where the browser has none");
    }
    await shoot(page, "tutorial-without-webgl");
  } finally {
    await browser.close();
  }
}

function downloadSize() {
  let plain = 0;
  let zipped = 0;
  for (const name of readdirSync(site)) {
    if (!/\.(js|wasm|data|html)$/.test(name)) continue;
    const bytes = readFileSync(join(site, name));
    plain += bytes.length;
    zipped += gzipSync(bytes, { level: 9 }).length;
  }
  return { plainMB: +(plain / 1e6).toFixed(2), gzipMB: +(zipped / 1e6).toFixed(2) };
}

// Load to first frame and to the main menu, and the classic screen's frame time at 720 x 1280
// with WebGL and with the software renderer.
async function measure(browser, server) {
  const result = { download: downloadSize() };
  const page = await openPhone(browser, server.address);
  await page.waitForFunction(() => window.lumora && lumora.status() && lumora.status().frames > 0,
    { polling: 10 });
  result.firstFrameMs = Date.now() - page.loadedAt;
  // Loading, compiling and starting the wasm with its pool of thread workers.
  result.runtimeReadyMs = Math.round(await page.evaluate(() => lumora.runtimeAt));
  await waitFor(page, typed("MenuLayer"), "main menu", 20);
  result.mainMenuMs = Date.now() - page.loadedAt;
  await page.close();
  for (const renderer of ["webgl", "software"]) {
    const bench = await browser.newPage();
    await bench.setViewport({ width: 720, height: 1280, deviceScaleFactor: 1 });
    await bench.goto(server.address + (renderer === "software" ? "?renderer=software" : ""));
    // The menu slides in: its buttons are tapped where they come to rest.
    await waitFor(bench, typed("MenuLayer"), "main menu", 20);
    await sleep(2500);
    await tapNode(bench, await waitFor(bench, button(65), "classic button"), "mouse");
    await waitFor(bench, typed("GameScene"), "classic screen");
    await sleep(3500);
    const before = await bench.evaluate(() => lumora.status());
    // Turns keep the board animating while the frames are timed.
    for (let i = 0; i < 8; i++) {
      const taps = await bench.evaluate(() => lumora.solvingTaps());
      if (!taps || taps.length === 0) break;
      await tapPoint(bench, taps[0][0], taps[0][1], "mouse");
      await sleep(250);
    }
    const after = await bench.evaluate(() => lumora.status());
    const frames = after.frames - before.frames;
    result[renderer] = { accelerated: after.accelerated, frames,
      frameMs: +((after.frameMs - before.frameMs) / Math.max(1, frames)).toFixed(2) };
    await bench.screenshot({ path: join(output, "bench-" + renderer + ".png") });
    await bench.close();
  }
  log("figures", JSON.stringify(result));
  writeFileSync(join(output, "figures.json"), JSON.stringify(result, null, 2) + "\n");
}

const server = await startServer();
const browser = await launch();
let status = 0;
try {
  statSync(join(site, "lumora.wasm"));
  const page = await playThrough(browser, server);
  await globalPuzzle(page, server);
  await catalogueRoad(server, "software");
  await catalogueRoad(server, "webgl");
  await withoutWebGl(server);
  if (figures) await measure(browser, server);
  // Last: it stops the server.
  await openerAndOffline(server);
  log("passed");
} catch (error) {
  log("FAILED:", error.stack);
  status = 1;
} finally {
  await browser.close();
  server.kill("SIGTERM");
  rmSync(scratch, { recursive: true, force: true });
}
process.exit(status);
