// The browser edition driven in Chromium as its users drive it: by keyboard, by touch on a phone's
// screen, through a screen reader's accessibility tree, from a web server, offline after a first
// visit, and as the single file opened from disk. The expected texts and digits are the desktop
// program's own: its windows' texts as the tests' table writes them out (tests/windows.json) and
// the lines of its digit file (tests/conversion/data), not anything the page computes.
//
// Run: NEBOKAL_SITE=build-web/site NEBOKAL_SINGLE=build-web/nebokal.html \
//        node --test tests/web/browser_test.mjs
// (after `npm ci` in tests/web). Chromium is Debian's, found as NEBOKAL_CHROMIUM or on PATH; where
// there is none, or either variable is unset, every test fails.
// SPDX-License-Identifier: MIT
import { after, before, describe, test } from 'node:test';
import assert from 'node:assert/strict';
import fs from 'node:fs';
import http from 'node:http';
import os from 'node:os';
import path from 'node:path';
import { pathToFileURL } from 'node:url';
import puppeteer from 'puppeteer-core';

const TEST_TIMEOUT_MS = 90_000;
// How long a spoken line may take to reach the live region.
const SPEAK_TIMEOUT_MS = 3_000;
const PHONE = { width: 360, height: 740, deviceScaleFactor: 2, isMobile: true, hasTouch: true };
const DESKTOP = { width: 1024, height: 768 };
const MIN_TARGET_PX = 44;

// ---------------------------------------------------------------------------------------------
// What the desktop program shows, from the tests' own table of what each window shows and says
// (tests/windows.json, written by hand; the window tests and the screen reader's check read it too).

const WINDOWS = JSON.parse(fs.readFileSync(new URL('../windows.json', import.meta.url), 'utf8'));

// A converter as the page must show it: its row of the table, with its units' items and "?"
// buttons' names as lists.
function converterFrom(row) {
  return {
    ...row,
    items: row.units.map((unit) => unit.item),
    explanationNames: row.units.map((unit) => unit.explanationName),
  };
}

// The converters, in the launcher's order.
const CONVERTERS = WINDOWS.converters.map(converterFrom);

function converterNamed(name) {
  const converter = CONVERTERS.find((c) => c.name === name);
  assert.ok(converter, `tests/windows.json has a converter called ${name}`);
  return converter;
}

const TEMPERATURE = converterNamed('temperature');
const DISTANCE = converterNamed('distance');

const LAUNCHER = {
  heading: WINDOWS.launcher.title,
  // The version line reads "Ver. 1.0" and is called "Verzija 1.0".
  spokenLines: ['Verzija 1.0', 'Za ucenike i astronome amatere'],
  about: WINDOWS.launcher.about,
  aboutDescription: WINDOWS.launcher.aboutDescription,
  // The desktop's quit button, which a browser tab has no use for.
  absent: [WINDOWS.launcher.quit, WINDOWS.launcher.quitName],
};

const ABOUT_LINES = [
  'About',
  'Nebokal',
  'Version: 1.00',
  'Konverzija temperatura i astronomskih rastojanja za ucenike i astronome amatere.',
  'Svi brojevi se racunaju u prosirenoj preciznosti od 80 bita.',
  'Faktori za rastojanja su zaokruzene, priblizne vrednosti.',
  'Za tacne proracune proverite rezultate i u drugim izvorima.',
  'Slobodno za licnu i skolsku upotrebu',
  'OK',
];

// Results as the screen shows them: each caption with the value beside it, from the values in the
// window's reading order.
function results(converter, valuesInReadingOrder) {
  return Object.fromEntries(converter.readingOrder
    .map((caption, i) => [caption, valuesInReadingOrder[i]]));
}

// Calculations and what the desktop program shows for them; the values are the digit file's
// lines (separator, unit index, entry: ". 2 100", ". 0 0", ". 3 1").
const CALCULATIONS = [
  {
    converter: TEMPERATURE, entry: '100', unit: 'Farenhajt', enterOn: 'entry',
    results: results(TEMPERATURE, ['310.78', '100.00', '37.78', '30.22']),
    spoken: 'Kelvin: 310.78, Farenhajt: 100.00, Celzijus: 37.78, Reomir: 30.22',
  },
  {
    converter: TEMPERATURE, entry: '0', unit: 'Kelvin', enterOn: 'unit',
    results: results(TEMPERATURE, ['0.00', '-459.40', '-273.00', '-218.40']),
    spoken: 'Kelvin: 0.00, Farenhajt: -459.40, Celzijus: -273.00, Reomir: -218.40',
  },
  {
    converter: DISTANCE, entry: '1', unit: 'Parseka (pc)', enterOn: 'entry',
    results: results(DISTANCE, ['3.08000E+13', '3.26000E+00', '2.06265E+05', '1.00000E+00']),
    spoken: '3.08000E+13 km, 3.26000E+00 sg, 2.06265E+05 AJ, 1.00000E+00 pc',
  },
];

const NOT_A_NUMBER = 'GRESKA !!! Unet podatak nije broj';
const BELOW_ABSOLUTE_ZERO = 'GRESKA !!! Uneta temperatura manja od apsolutne nule.';
const OVERFLOW = 'Floating point overflow.';

// Entries the calculation refuses, each after a calculation that succeeded (CALCULATIONS[0] or
// [2]): the desktop's message box, then every result reads "0".
const REFUSALS = [
  { before: CALCULATIONS[0], entry: 'abc', unit: 'Celzijus', message: NOT_A_NUMBER, close: 'Enter' },
  { before: CALCULATIONS[0], entry: '-300', unit: 'Celzijus', message: BELOW_ABSOLUTE_ZERO, close: 'Escape' },
  { before: CALCULATIONS[0], entry: '-5', unit: 'Kelvin', message: BELOW_ABSOLUTE_ZERO, close: 'Enter' },
  { before: CALCULATIONS[2], entry: 'abc', unit: 'Kilometara (km)', message: NOT_A_NUMBER, close: 'Escape' },
];

// Entries whose arithmetic overflows (digit file: ". 1 2e4931"; "1e4932" in Kelvin makes
// Fahrenheit overflow): the error report, and the results keep what they showed.
const OVERFLOWS = [
  { before: CALCULATIONS[0], entry: '2e4931', unit: 'Celzijus', close: 'Enter' },
  { before: CALCULATIONS[0], entry: '1e4932', unit: 'Kelvin', close: 'Escape' },
  { before: CALCULATIONS[2], entry: '2e4931', unit: 'Ast. jedinica (AJ)', close: 'Enter' },
];

// The decimal separator of the browser's language (digit file: ". 2 4.2", ", 2 4,2", ", 2 100",
// and ". 3 64,0" for a comma where the separator is a point).
const SEPARATORS = [
  {
    language: 'en-US', entry: '4.2',
    results: results(TEMPERATURE, ['257.56', '4.20', '-15.44', '-12.36']),
  },
  { language: 'en-US', entry: '4,2', message: NOT_A_NUMBER },
  {
    language: 'sr-Latn-RS', entry: '4,2',
    results: results(TEMPERATURE, ['257,56', '4,20', '-15,44', '-12,36']),
  },
  {
    language: 'sr-Latn-RS', entry: '100',
    results: results(TEMPERATURE, ['310,78', '100,00', '37,78', '30,22']),
  },
];

// "?" buttons and the lines of their boxes (forms/converters.cpp), closed by Esc or OK.
const EXPLANATIONS = [
  {
    converter: TEMPERATURE, button: 'Objasnjenje: Kelvin', close: 'Escape',
    lines: [
      'Kelvin (K)',
      'Jedinica apsolutne skale temperature u Medjunarodnom sistemu mernih jedinica (SI).',
      'Definise se kao 1/273,16 deo temperature trojne tacke vode. Skala je nazvana po',
      'engleskom fizicaru Vilijamu Tomsonu, lordu Kelvinu (William Thomson, Lord Kelvin,',
      '1824-1907). Na  ovaj skali 0 K je jednako apsolutnoj nuli.',
    ],
  },
  {
    converter: TEMPERATURE, button: 'Objasnjenje: Celzijus', close: 'Enter',
    lines: [
      'Calzijus (\u00B0 C)',
      'Temperaturna skala koju je 1742. uveo svedski fizicar i astronom Anders Celzijus',
      '(Andreas Celsius, 1701-1744). Celzijus je razliku temperatura kljucanja i mrznjenja',
      'vode podelio je na 100 stepeni, s tim sto je za 0\u00B0 uzeo temperaturu na kojoj se led',
      'topi, a za 100\u00B0 temperaturu na kojoj voda kljuca (pod normalnim atmosferskim pritiskom).',
    ],
  },
  {
    converter: DISTANCE, button: 'Objasnjenje: parsek', close: 'Escape',
    lines: [
      'Parsek (pc)',
      'Udaljenost sa kog se velika poluosa Zemljine putanje, odnosno 1 AJ, vidi pod uglom',
      'od 1" naziva se parsek. Ovo rastojanje iznosi 3,26 svetlosnih godina ili 206 265 AJ',
    ],
  },
];

// ---------------------------------------------------------------------------------------------
// The browser, the server and the page.

function isExecutable(file) {
  try {
    fs.accessSync(file, fs.constants.X_OK);
    return fs.statSync(file).isFile();
  } catch {
    return false;
  }
}

function findChromium() {
  const named = process.env.NEBOKAL_CHROMIUM;
  if (named) {
    if (!isExecutable(named)) {
      throw new Error(`NEBOKAL_CHROMIUM names ${named}, which is not a program`);
    }
    return named;
  }
  for (const folder of (process.env.PATH || '').split(path.delimiter)) {
    for (const name of ['chromium', 'chromium-browser']) {
      const file = path.join(folder, name);
      if (folder && isExecutable(file)) {
        return file;
      }
    }
  }
  throw new Error('no Chromium: install Debian\'s (apt-get install chromium) or name it in ' +
    'NEBOKAL_CHROMIUM');
}

function requiredPath(variable, kind) {
  const value = process.env[variable];
  if (!value) {
    throw new Error(`${variable} must name the built ${kind}`);
  }
  const resolved = path.resolve(value);
  if (!fs.existsSync(resolved)) {
    throw new Error(`${variable} names ${resolved}, which is not there`);
  }
  return resolved;
}

const CONTENT_TYPES = {
  '.html': 'text/html; charset=utf-8',
  '.js': 'text/javascript; charset=utf-8',
  '.mjs': 'text/javascript; charset=utf-8',
  '.css': 'text/css; charset=utf-8',
  '.json': 'application/json; charset=utf-8',
  '.webmanifest': 'application/manifest+json; charset=utf-8',
  '.wasm': 'application/wasm',
  '.png': 'image/png',
};

// Serves `root` on 127.0.0.1 at a free port, noting each path asked for. `offline` set, it drops
// every connection, as a network that has gone would.
function serveSite(root) {
  const state = { offline: false, requests: [] };
  const server = http.createServer((request, response) => {
    const address = new URL(request.url, 'http://127.0.0.1');
    state.requests.push(address.pathname);
    if (state.offline) {
      request.socket.destroy();
      return;
    }
    let name = decodeURIComponent(address.pathname);
    if (name.endsWith('/')) {
      name += 'index.html';
    }
    const file = path.join(root, path.normalize(name));
    if (!file.startsWith(root + path.sep)) {
      response.writeHead(403).end();
      return;
    }
    fs.readFile(file, (error, body) => {
      if (error) {
        response.writeHead(404, { 'content-type': 'text/plain' }).end('not found');
        return;
      }
      response.writeHead(200, {
        'content-type': CONTENT_TYPES[path.extname(file)] || 'application/octet-stream',
        'cache-control': 'no-store',
      }).end(body);
    });
  });
  return new Promise((resolve, reject) => {
    server.on('error', reject);
    server.listen(0, '127.0.0.1', () => {
      resolve({
        state,
        url: `http://127.0.0.1:${server.address().port}/`,
        close: () => new Promise((done) => {
          server.closeAllConnections();
          server.close(() => done());
        }),
      });
    });
  });
}

const launched = [];

// Chromium with a fresh profile, in `language`.
async function launchChromium(executablePath, language) {
  const profile = fs.mkdtempSync(path.join(os.tmpdir(), 'nebokal-chromium-'));
  const args = [
    '--headless=new', '--disable-gpu', '--disable-quic', '--no-first-run',
    '--disable-background-networking', '--disable-component-update', '--disable-sync',
    `--user-data-dir=${profile}`, `--lang=${language}`, `--accept-lang=${language}`,
  ];
  if (process.getuid?.() === 0) {
    args.push('--no-sandbox');
  }
  const browser = await puppeteer.launch({
    executablePath, headless: true, args, timeout: 30_000, protocolTimeout: 60_000,
  });
  launched.push({ browser, profile });
  return browser;
}

async function closeAllChromiums() {
  for (const { browser, profile } of launched.splice(0)) {
    await browser.close().catch(() => {});
    fs.rmSync(profile, { recursive: true, force: true });
  }
}

// A page at `url`, once Nebokal has started on it. What it reports (console errors, errors,
// failed requests) is kept, and closePage fails on any.
async function openPage(browser, url, { viewport = DESKTOP, beforeLoad } = {}) {
  const page = await browser.newPage();
  const problems = [];
  page.on('console', (message) => {
    if (message.type() === 'error') {
      problems.push(`console error: ${message.text()}`);
    }
  });
  page.on('pageerror', (error) => problems.push(`page error: ${error.message}`));
  page.on('requestfailed', (request) => {
    problems.push(`request failed: ${request.url()} (${request.failure()?.errorText})`);
  });
  page.nebokalProblems = problems;
  await page.setViewport(viewport);
  if (beforeLoad) {
    await beforeLoad(page);
  }
  await page.goto(url, { waitUntil: 'load' });
  await waitUntilStarted(page);
  return page;
}

async function waitUntilStarted(page) {
  await page.waitForFunction(() => document.documentElement.classList.contains('ready'),
    { timeout: 20_000 });
}

async function closePage(page) {
  const problems = page.nebokalProblems;
  await page.close();
  assert.deepEqual(problems, [], 'the page reported problems');
}

// ---------------------------------------------------------------------------------------------
// The page as a screen reader has it.

// The accessibility tree's nodes that are not ignored, each with role, name, description,
// value, its properties and its children.
async function accessibilityNodes(page) {
  const session = await page.createCDPSession();
  try {
    const { nodes } = await session.send('Accessibility.getFullAXTree');
    const byId = new Map();
    for (const node of nodes) {
      const properties = {};
      for (const property of node.properties || []) {
        properties[property.name] = property.value?.value;
      }
      byId.set(node.nodeId, {
        id: node.nodeId,
        ignored: node.ignored,
        role: node.role?.value,
        name: node.name?.value ?? '',
        description: node.description?.value ?? '',
        value: node.value?.value,
        properties,
        childIds: node.childIds || [],
      });
    }
    for (const node of byId.values()) {
      node.children = node.childIds.map((id) => byId.get(id)).filter(Boolean);
    }
    return [...byId.values()].filter((node) => !node.ignored);
  } finally {
    await session.detach();
  }
}

function descendants(node) {
  const all = [];
  const walk = (n) => {
    for (const child of n.children) {
      if (!child.ignored) {
        all.push(child);
      }
      walk(child);
    }
  };
  walk(node);
  return all;
}

function onlyNode(nodes, role, name) {
  const found = nodes.filter((node) => node.role === role && (name === undefined || node.name === name));
  assert.equal(found.length, 1,
    `one ${role} "${name ?? ''}" in the accessibility tree, found ${found.length}: ` +
    JSON.stringify(nodes.filter((n) => n.role === role).map((n) => n.name)));
  return found[0];
}

// The control that has the keyboard focus, with its role and name as the accessibility tree has
// them ("none" where the focus is on nothing).
async function focused(page) {
  const session = await page.createCDPSession();
  try {
    // Whatever a key did, a frame has been drawn since.
    await session.send('Runtime.evaluate', {
      expression: 'new Promise((resolve) => requestAnimationFrame(() => setTimeout(resolve)))',
      awaitPromise: true,
    });
    const { result } = await session.send('Runtime.evaluate', {
      expression: `(() => {
        const active = document.activeElement;
        return active && active !== document.body && active !== document.documentElement ? active : null;
      })()`,
    });
    if (!result.objectId) {
      return { role: 'none', name: '', properties: {} };
    }
    const { node } = await session.send('DOM.describeNode', { objectId: result.objectId });
    const { nodes } = await session.send('Accessibility.getPartialAXTree',
      { backendNodeId: node.backendNodeId, fetchRelatives: false });
    const own = nodes.find((n) => n.backendDOMNodeId === node.backendNodeId) || nodes[0];
    const properties = {};
    for (const property of own.properties || []) {
      properties[property.name] = property.value?.value;
    }
    return { role: own.role?.value, name: own.name?.value ?? '', properties };
  } finally {
    await session.detach();
  }
}

async function assertFocused(page, role, name, what) {
  const node = await focused(page);
  assert.deepEqual({ role: node.role, name: node.name }, { role, name }, what);
}

// The open dialog as the accessibility tree has it, with the lines it shows.
async function openDialog(page) {
  const nodes = await accessibilityNodes(page);
  const dialogs = nodes.filter((node) => node.role === 'dialog' || node.role === 'alertdialog');
  if (dialogs.length === 0) {
    return null;
  }
  assert.equal(dialogs.length, 1, 'one dialog at a time');
  const lines = await page.evaluate(() => {
    const shown = [...document.querySelectorAll('dialog')].filter((d) => d.open);
    return shown.length === 1 ? shown[0].innerText.split('\n').filter((l) => l.trim() !== '') : null;
  });
  const modal = await page.evaluate(() => [...document.querySelectorAll('dialog')]
    .some((d) => d.open && d.matches(':modal')));
  return { role: dialogs[0].role, name: dialogs[0].name, description: dialogs[0].description,
    lines, modal };
}

// The text of the live region that is in the open view, as it is spoken (a trailing no-break
// space, which tells a line from the same line before it, is not): there must be exactly one.
async function liveText(page) {
  return page.evaluate(() => {
    const regions = [...document.querySelectorAll('[aria-live]')]
      .filter((region) => region.closest('[hidden]') === null);
    if (regions.length !== 1) {
      return `(${regions.length} live regions in view)`;
    }
    return regions[0].textContent.replace(/\u00a0$/, '');
  });
}

// The text of the alert (an assertive live region) in the open box, as the accessibility tree has
// it: there must be exactly one.
async function alertText(page) {
  const alerts = (await accessibilityNodes(page))
    .filter((node) => node.role === 'alert' && node.properties.live === 'assertive');
  const textOf = (node) => (node.role === 'StaticText' ? node.name : node.children.map(textOf).join(''));
  return alerts.length === 1 ? textOf(alerts[0]) : `(${alerts.length} alerts)`;
}

async function waitForSpoken(page, expected, what) {
  const deadline = Date.now() + SPEAK_TIMEOUT_MS;
  let text = await liveText(page);
  while (text !== expected && Date.now() < deadline) {
    await new Promise((resolve) => setTimeout(resolve, 25));
    text = await liveText(page);
  }
  assert.equal(text, expected, what);
}

// The results as they stand on the screen: for each caption, the text that stands right beside
// it on its line, after it or before it. Each caption must be on the screen once.
async function shownResults(page, captions) {
  return page.evaluate((wanted) => {
    const leaves = [...document.querySelectorAll('body *')].filter((el) => {
      if (el.closest('[hidden]') || [...el.children].some((c) => c.textContent.trim() !== '')) {
        return false;
      }
      const box = el.getBoundingClientRect();
      return box.width > 0 && box.height > 0 && el.textContent.trim() !== '' &&
        getComputedStyle(el).visibility !== 'hidden';
    });
    const shown = {};
    for (const caption of wanted) {
      const found = leaves.filter((el) => el.textContent.trim() === caption);
      if (found.length !== 1) {
        shown[caption] = `(caption on the screen ${found.length} times)`;
        continue;
      }
      const box = found[0].getBoundingClientRect();
      const middle = (box.top + box.bottom) / 2;
      // On its line, right after it or right before it ("3.26000E+00 sg"): the nearest.
      const gap = (b) => (b.left >= box.right - 1 ? b.left - box.right : box.left - b.right);
      const beside = leaves
        .filter((el) => el !== found[0])
        .map((el) => ({ el, b: el.getBoundingClientRect() }))
        .filter(({ b }) => b.top < middle && b.bottom > middle && gap(b) >= -1 && gap(b) < 32)
        .sort((a, b) => gap(a.b) - gap(b.b));
      shown[caption] = beside.length ? beside[0].el.textContent : '(nothing beside it)';
    }
    return shown;
  }, captions);
}

// Lets what a key started (a box's close, a result's text) come to the screen.
async function settle(page) {
  await page.evaluate(() => new Promise((resolve) => {
    requestAnimationFrame(() => requestAnimationFrame(() => setTimeout(resolve, 100)));
  }));
}

async function assertResults(page, converter, expected, what) {
  await settle(page);
  assert.deepEqual(await shownResults(page, converter.readingOrder), expected, what);
}

// ---------------------------------------------------------------------------------------------
// The keyboard.

async function pressShiftTab(page) {
  await page.keyboard.down('Shift');
  await page.keyboard.press('Tab');
  await page.keyboard.up('Shift');
}

// Presses Tab (or Shift+Tab) until the control `role` "name" has the focus.
async function tabTo(page, role, name, { backwards = false, most = 30 } = {}) {
  const seen = [];
  for (let i = 0; i < most; i++) {
    if (backwards) {
      await pressShiftTab(page);
    } else {
      await page.keyboard.press('Tab');
    }
    const node = await focused(page);
    if (node.role === role && node.name === name) {
      return;
    }
    seen.push(`${node.role} "${node.name}"`);
  }
  assert.fail(`Tab did not reach the ${role} "${name}"; it went to ${seen.join(', ')}`);
}

// From the launcher: Tab to the converter's button, Enter; the entry then has the focus.
async function openByKeyboard(page, converter) {
  await tabTo(page, 'button', converter.launcherButton);
  await page.keyboard.press('Enter');
  await assertFocused(page, 'textbox', converter.prompt, `opening "${converter.launcherButton}"`);
}

// With the focus in the entry: types `entry` over what it holds, picks `unit` with the arrow
// keys and presses Enter, in the entry or on the unit.
async function calculateByKeyboard(page, converter, { entry, unit, enterOn = 'entry' }) {
  await page.keyboard.down('Control');
  await page.keyboard.press('KeyA');
  await page.keyboard.up('Control');
  await page.keyboard.type(entry);
  await page.keyboard.press('Tab');
  let node = await focused(page);
  for (let i = 0; i < converter.items.length && node.name !== unit; i++) {
    assert.equal(node.role, 'radio', 'Tab from the entry goes to the units');
    await page.keyboard.press('ArrowDown');
    node = await focused(page);
  }
  assert.deepEqual({ role: node.role, name: node.name }, { role: 'radio', name: unit },
    'the arrow keys reach the unit');
  if (enterOn === 'entry') {
    await tabTo(page, 'textbox', converter.prompt, { backwards: true });
  }
  await page.keyboard.press('Enter');
}

async function checkedUnit(page) {
  const nodes = await accessibilityNodes(page);
  return nodes.filter((node) => node.role === 'radio' && node.properties.checked === 'true')
    .map((node) => node.name);
}

// ---------------------------------------------------------------------------------------------

// What the tests need: Chromium, the built site and the single file. Where one is missing, this
// test fails and says which (and every test below fails with it).
function prerequisites() {
  const chromium = findChromium();
  const site = requiredPath('NEBOKAL_SITE', 'site folder');
  const single = requiredPath('NEBOKAL_SINGLE', 'single-file page');
  for (const file of ['index.html', 'nebokal.js', 'nebokal.css', 'core.js', 'core.wasm', 'texts.json',
    'sw.js', 'manifest.webmanifest']) {
    assert.ok(fs.existsSync(path.join(site, file)), `the site has ${file}`);
  }
  return { chromium, site, single };
}

test('Chromium, the site and the single file are there', () => {
  prerequisites();
});

describe('Nebokal in the browser', () => {
  let chromium;
  let site;
  let single;
  let server;
  let browser;

  before(async () => {
    ({ chromium, site, single } = prerequisites());
    server = await serveSite(site);
    browser = await launchChromium(chromium, 'en-US');
  });

  after(async () => {
    await closeAllChromiums();
    await server?.close();
  });

  for (const row of CALCULATIONS) {
    test(`by keyboard alone, ${row.converter.launcherButton} ${row.entry} in ${row.unit}: the desktop's ` +
      'results, each beside its caption, and the spoken line', { timeout: TEST_TIMEOUT_MS }, async () => {
      const page = await openPage(browser, server.url);
      await openByKeyboard(page, row.converter);
      await assertResults(page, row.converter,
        results(row.converter, row.converter.readingOrder.map(() => '0')), 'before');
      await calculateByKeyboard(page, row.converter, row);
      await assertResults(page, row.converter, row.results, 'after Enter');
      await waitForSpoken(page, row.spoken, 'the live region says the results in reading order');
      assert.equal(await openDialog(page), null, 'no dialog');
      await closePage(page);
    });
  }

  test('the same result twice is spoken twice', { timeout: TEST_TIMEOUT_MS }, async () => {
    const page = await openPage(browser, server.url);
    const row = CALCULATIONS[0];
    await openByKeyboard(page, row.converter);
    await calculateByKeyboard(page, row.converter, row);
    await waitForSpoken(page, row.spoken, 'first');
    await page.evaluate(() => {
      const region = [...document.querySelectorAll('[aria-live]')]
        .find((r) => r.closest('[hidden]') === null);
      window.nebokalHeard = [region.textContent];
      new MutationObserver(() => window.nebokalHeard.push(region.textContent))
        .observe(region, { childList: true, characterData: true, subtree: true });
    });
    await page.keyboard.press('Enter');
    await waitForSpoken(page, row.spoken, 'second');
    const heard = await page.evaluate(() => window.nebokalHeard);
    const [first, ...after] = heard.filter((text, i) => i === 0 || text !== heard[i - 1]);
    // A screen reader (Orca) says a line put in the region only when it differs from the line it
    // said before it, whatever came between: the second line is the same words, told apart.
    assert.deepEqual(after.length, 2, `the line is taken away and given again: ${JSON.stringify(heard)}`);
    assert.equal(after[0], '', 'taken away');
    assert.notEqual(after[1], first, 'not the same text as the first, to the screen reader');
    assert.equal(after[1].replace(/\u00a0$/, ''), row.spoken, 'the same words');
    await closePage(page);
  });

  // A refused entry: the results read 0 once the box is closed. An overflow: they keep their texts.
  const boxes = [
    ...REFUSALS.map((row) => ({ ...row, after: 'then every result reads 0', keeps: false })),
    ...OVERFLOWS.map((row) => ({ ...row, message: OVERFLOW, after: 'and the results keep their texts',
      keeps: true })),
  ];
  for (const row of boxes) {
    test(`${row.before.converter.launcherButton} "${row.entry}" in ${row.unit}: "${row.message}" in a modal ` +
      `box, closed by ${row.close}, ${row.after}`, { timeout: TEST_TIMEOUT_MS }, async () => {
      const { converter } = row.before;
      const page = await openPage(browser, server.url);
      await openByKeyboard(page, converter);
      await calculateByKeyboard(page, converter, row.before);
      await assertResults(page, converter, row.before.results, 'the calculation before');
      await calculateByKeyboard(page, converter, row);
      const dialog = await openDialog(page);
      assert.deepEqual(dialog, {
        role: 'dialog', name: 'Nebokal', description: '', lines: [row.message, 'OK'], modal: true,
      }, 'the box, named as the desktop\'s is');
      await assertFocused(page, 'button', 'OK', 'the box has the focus on OK');
      assert.equal(await alertText(page), row.message, 'the message is said as an alert');
      await assertResults(page, converter, row.before.results, 'while the box is open');
      await page.keyboard.press(row.close);
      assert.equal(await openDialog(page), null, 'the box is closed');
      const zeros = results(converter, converter.readingOrder.map(() => '0'));
      await assertResults(page, converter, row.keeps ? row.before.results : zeros, 'after the box');
      await assertFocused(page, 'textbox', converter.prompt, 'the entry has the focus again');
      await closePage(page);
    });
  }

  test('the launcher in the accessibility tree', { timeout: TEST_TIMEOUT_MS }, async () => {
    const page = await openPage(browser, server.url);
    const nodes = await accessibilityNodes(page);
    const heading = onlyNode(nodes, 'heading', LAUNCHER.heading);
    assert.equal(heading.properties.level, 1);
    for (const line of LAUNCHER.spokenLines) {
      assert.ok(nodes.some((node) => node.role === 'StaticText' && node.name === line),
        `the launcher says "${line}"`);
    }
    for (const converter of CONVERTERS) {
      assert.equal(onlyNode(nodes, 'button', converter.launcherButton).description,
        converter.launcherButtonDescription);
    }
    assert.equal(onlyNode(nodes, 'button', LAUNCHER.about).description, LAUNCHER.aboutDescription);
    assert.deepEqual(nodes.filter((node) => node.role === 'button').map((node) => node.name),
      [...CONVERTERS.map((c) => c.launcherButton), LAUNCHER.about], 'the launcher\'s buttons, in order');
    for (const absent of LAUNCHER.absent) {
      assert.ok(!nodes.some((node) => node.name === absent), `no "${absent}"`);
    }
    await closePage(page);
  });

  for (const converter of CONVERTERS) {
    test(`${converter.launcherButton} in the accessibility tree`, { timeout: TEST_TIMEOUT_MS }, async () => {
      const page = await openPage(browser, server.url);
      await openByKeyboard(page, converter);
      const nodes = await accessibilityNodes(page);
      assert.equal(onlyNode(nodes, 'heading', converter.title).properties.level, 1);
      const entry = onlyNode(nodes, 'textbox', converter.prompt);
      assert.equal(entry.description, converter.entryDescription);
      assert.equal(entry.value, '0');
      const group = onlyNode(nodes, 'radiogroup', converter.unitsTitle);
      const radios = descendants(group).filter((node) => node.role === 'radio');
      assert.deepEqual(radios.map((node) => node.name), converter.items, 'the units, in order');
      assert.deepEqual(radios.map((node) => node.properties.checked), ['true', 'false', 'false', 'false']);
      assert.equal(nodes.filter((node) => node.role === 'radio').length, 4, 'no other radio');
      for (const name of converter.explanationNames) {
        onlyNode(nodes, 'button', name);
      }
      onlyNode(nodes, 'button', 'Izracunaj');
      onlyNode(nodes, 'button', 'Izlaz');
      onlyNode(nodes, 'region', converter.resultsTitle);
      const live = onlyNode(nodes, 'status');
      assert.equal(live.properties.live, 'polite', 'the status line is polite');
      assert.equal(live.properties.atomic, true, 'the status line is said whole');
      for (const other of CONVERTERS.filter((c) => c !== converter)) {
        assert.ok(!nodes.some((node) => node.name === other.prompt), 'the other converter is hidden');
      }
      assert.ok(!nodes.some((node) => node.role === 'button' && node.name === converter.launcherButton),
        'the launcher is hidden');
      await closePage(page);
    });
  }

  for (const row of EXPLANATIONS) {
    test(`"${row.button}" shows its lines; ${row.close} closes it and the focus goes back`,
      { timeout: TEST_TIMEOUT_MS }, async () => {
        const page = await openPage(browser, server.url);
        await openByKeyboard(page, row.converter);
        await tabTo(page, 'button', row.button);
        await page.keyboard.press('Enter');
        const dialog = await openDialog(page);
        assert.deepEqual(dialog, {
          role: 'dialog', name: row.button, description: row.lines.join(' ').replace(/ +/g, ' '),
          lines: [...row.lines, 'OK'], modal: true,
        }, 'the explanation box, its lines said as its description');
        await assertFocused(page, 'button', 'OK', 'the box has the focus on OK');
        await page.keyboard.press(row.close);
        assert.equal(await openDialog(page), null, 'the box is closed');
        await assertFocused(page, 'button', row.button, 'the focus is back on "?"');
        await closePage(page);
      });
  }

  for (const close of ['Escape', 'Enter']) {
    test(`About from the launcher shows its lines; ${close} closes it`, { timeout: TEST_TIMEOUT_MS }, async () => {
      const page = await openPage(browser, server.url);
      await tabTo(page, 'button', LAUNCHER.about);
      await page.keyboard.press('Enter');
      const dialog = await openDialog(page);
      assert.deepEqual({ ...dialog, lines: dialog.lines.map((line) => line.trim()) }, {
        role: 'dialog', name: 'About', description: ABOUT_LINES.slice(1, -1).join(' '),
        lines: ABOUT_LINES, modal: true,
      }, 'the About box');
      await assertFocused(page, 'button', 'OK', 'the box has the focus on OK');
      await page.keyboard.press(close);
      assert.equal(await openDialog(page), null, 'the box is closed');
      await assertFocused(page, 'button', LAUNCHER.about, 'the focus is back on About');
      await closePage(page);
    });
  }

  for (const [converter, leave] of [[TEMPERATURE, 'Izlaz'], [DISTANCE, 'Izlaz'], [TEMPERATURE, 'Back']]) {
    test(`${leave} from ${converter.launcherButton} goes back to the launcher, the focus on its button`,
      { timeout: TEST_TIMEOUT_MS }, async () => {
        const page = await openPage(browser, server.url);
        await openByKeyboard(page, converter);
        if (leave === 'Izlaz') {
          await tabTo(page, 'button', 'Izlaz');
          await page.keyboard.press('Enter');
        } else {
          await page.goBack();
        }
        await assertFocused(page, 'button', converter.launcherButton, 'back in the launcher');
        const nodes = await accessibilityNodes(page);
        assert.ok(!nodes.some((node) => node.name === converter.prompt), 'the converter is hidden');
        if (leave === 'Back') {
          await page.goForward();
          await assertFocused(page, 'textbox', converter.prompt, 'Forward opens it again');
        }
        await closePage(page);
      });
  }

  test('on a phone: no sideways scrolling, and every control at least 44 x 44 px',
    { timeout: TEST_TIMEOUT_MS }, async () => {
      const page = await openPage(browser, server.url, { viewport: PHONE });
      const measure = async (what) => {
        const found = await page.evaluate((least) => {
          const open = [...document.querySelectorAll('dialog')].find((d) => d.open);
          const scope = open || document;
          const small = [];
          let count = 0;
          for (const control of scope.querySelectorAll('button, input, select, textarea, a[href]')) {
            if (control.closest('[hidden]') || control.getClientRects().length === 0) {
              continue;
            }
            const boxes = [control.getBoundingClientRect()];
            if (control.type === 'radio' || control.type === 'checkbox') {
              boxes.push(...[...control.labels].map((label) => label.getBoundingClientRect()));
            }
            const width = Math.max(...boxes.map((b) => b.right)) - Math.min(...boxes.map((b) => b.left));
            const height = Math.max(...boxes.map((b) => b.bottom)) - Math.min(...boxes.map((b) => b.top));
            count += 1;
            if (width < least - 0.01 || height < least - 0.01) {
              small.push(`${control.tagName.toLowerCase()} "${control.labels?.[0]?.textContent ||
                control.getAttribute('aria-label') || control.textContent}" ${width} x ${height}`);
            }
          }
          return {
            scrollWidth: document.documentElement.scrollWidth,
            dialogRight: open ? open.getBoundingClientRect().right : 0,
            count, small,
          };
        }, MIN_TARGET_PX);
        assert.ok(found.count > 0, `${what}: controls to measure`);
        assert.ok(found.scrollWidth <= PHONE.width, `${what}: page width ${found.scrollWidth}`);
        assert.ok(found.dialogRight <= PHONE.width, `${what}: the box ends at ${found.dialogRight}`);
        assert.deepEqual(found.small, [], `${what}: controls under ${MIN_TARGET_PX} px`);
      };
      const tap = async (role, name) => {
        const control = await page.$(`::-p-aria([name="${name}"][role="${role}"])`);
        assert.ok(control, `a ${role} "${name}"`);
        await control.tap();
      };
      await measure('the launcher');
      await tap('button', LAUNCHER.about);
      await measure('About');
      await tap('button', 'OK');
      for (const converter of CONVERTERS) {
        await tap('button', converter.launcherButton);
        await measure(converter.title);
        await tap('button', converter.explanationNames[0]);
        await measure(converter.explanationNames[0]);
        await tap('button', 'OK');
        await tap('button', 'Izlaz');
      }
      await closePage(page);
    });

  test('on a phone, a tap on a unit\'s caption picks it and the results fit beside their captions',
    { timeout: TEST_TIMEOUT_MS }, async () => {
      const page = await openPage(browser, server.url, { viewport: PHONE });
      const row = CALCULATIONS[2];
      await (await page.$(`::-p-aria([name="${row.converter.launcherButton}"][role="button"])`)).tap();
      const entry = await page.$(`::-p-aria([name="${row.converter.prompt}"][role="textbox"])`);
      await entry.tap({ count: 3 });
      await entry.type(row.entry);
      const label = await page.$$eval('label', (labels, unit) => labels
        .findIndex((l) => l.textContent.trim() === unit), row.unit);
      assert.ok(label >= 0, `a caption "${row.unit}"`);
      await (await page.$$('label'))[label].tap();
      assert.deepEqual(await checkedUnit(page), [row.unit]);
      await (await page.$('::-p-aria([name="Izracunaj"][role="button"])')).tap();
      await assertResults(page, row.converter, row.results, 'after Izracunaj');
      assert.ok(await page.evaluate(() => document.documentElement.scrollWidth) <= PHONE.width);
      await closePage(page);
    });

  for (const scheme of ['light', 'dark']) {
    test(`in ${scheme} colours: text contrast at least 4.5:1 and a focus ring of 3:1 on every control`,
      { timeout: TEST_TIMEOUT_MS }, async () => {
        const page = await openPage(browser, server.url, {
          beforeLoad: (p) => p.emulateMediaFeatures([{ name: 'prefers-color-scheme', value: scheme }]),
        });
        const checkView = async (what, controls) => {
          const found = await page.evaluate(() => {
            const rgb = (text) => {
              const m = text.match(/rgba?\(([\d.]+),\s*([\d.]+),\s*([\d.]+)(?:,\s*([\d.]+))?\)/);
              return m ? { c: [+m[1], +m[2], +m[3]], a: m[4] === undefined ? 1 : +m[4] } : null;
            };
            const background = (el) => {
              for (let e = el; e; e = e.parentElement) {
                const colour = rgb(getComputedStyle(e).backgroundColor);
                if (colour && colour.a > 0.99) {
                  return colour.c;
                }
              }
              return rgb(getComputedStyle(document.documentElement).backgroundColor)?.c ?? [255, 255, 255];
            };
            const luminance = (c) => {
              const [r, g, b] = c.map((v) => {
                const s = v / 255;
                return s <= 0.03928 ? s / 12.92 : ((s + 0.055) / 1.055) ** 2.4;
              });
              return 0.2126 * r + 0.7152 * g + 0.0722 * b;
            };
            const contrast = (a, b) => {
              const [x, y] = [luminance(a), luminance(b)].sort((p, q) => q - p);
              return (x + 0.05) / (y + 0.05);
            };
            window.nebokalContrast = { rgb, background, contrast };
            const open = [...document.querySelectorAll('dialog')].find((d) => d.open);
            const poor = [];
            for (const el of (open || document.body).querySelectorAll('*')) {
              const text = [...el.childNodes].filter((n) => n.nodeType === 3)
                .map((n) => n.textContent).join('').trim();
              if (!text || el.closest('[hidden], .visually-hidden') || el.getClientRects().length === 0) {
                continue;
              }
              const ratio = contrast(rgb(getComputedStyle(el).color).c, background(el));
              if (ratio < 4.5) {
                poor.push(`"${text}" ${ratio.toFixed(2)}`);
              }
            }
            return poor;
          });
          assert.deepEqual(found, [], `${what}: text under 4.5:1`);
          for (const [role, name] of controls) {
            const seen = [];
            let node = await focused(page);
            for (let i = 0; i < 30 && !(node.role === role && node.name === name); i++) {
              await page.keyboard.press('Tab');
              node = await focused(page);
              seen.push(node.name);
            }
            assert.deepEqual({ role: node.role, name: node.name }, { role, name }, `Tab reaches it: ${seen}`);
            const ring = await page.evaluate(() => {
              const { rgb, background, contrast } = window.nebokalContrast;
              // A radio's ring may be drawn on its caption, which is what is tapped.
              const candidates = [document.activeElement, ...document.activeElement.labels || []];
              let best = 0;
              for (const el of candidates) {
                const style = getComputedStyle(el);
                const width = parseFloat(style.outlineWidth);
                if (style.outlineStyle === 'none' || !(width >= 2)) {
                  continue;
                }
                const behind = Number.parseFloat(style.outlineOffset) > 0 ? background(el.parentElement) : background(el);
                best = Math.max(best, contrast(rgb(style.outlineColor).c, behind));
              }
              return best;
            });
            assert.ok(ring >= 3, `${what}: ${role} "${name}" has a ring of 2 px or more at 3:1 (${ring.toFixed(2)})`);
          }
        };
        await checkView('the launcher', [['button', TEMPERATURE.launcherButton], ['button', DISTANCE.launcherButton],
          ['button', LAUNCHER.about]]);
        await page.keyboard.press('Enter');
        await checkView('About', [['button', 'OK']]);
        await page.keyboard.press('Escape');
        await tabTo(page, 'button', TEMPERATURE.launcherButton, { backwards: true });
        await page.keyboard.press('Enter');
        await checkView(TEMPERATURE.title, [['textbox', TEMPERATURE.prompt], ['radio', 'Kelvin'],
          ['button', TEMPERATURE.explanationNames[0]], ['button', 'Izracunaj'], ['button', 'Izlaz']]);
        await tabTo(page, 'button', TEMPERATURE.explanationNames[1], { backwards: true });
        await page.keyboard.press('Enter');
        await checkView(TEMPERATURE.explanationNames[1], [['button', 'OK']]);
        await closePage(page);
      });
  }

  test('the single file, opened from file://, works without asking for anything',
    { timeout: TEST_TIMEOUT_MS }, async () => {
      const address = pathToFileURL(single).href;
      const asked = [];
      const refused = [];
      const page = await openPage(browser, address, {
        beforeLoad: async (p) => {
          await p.setRequestInterception(true);
          p.on('request', (request) => {
            const url = request.url();
            asked.push(url);
            if (url.startsWith('file:') || url.startsWith('data:')) {
              request.continue();
            } else {
              refused.push(url);
              request.abort('blockedbyclient');
            }
          });
        },
      });
      const row = CALCULATIONS[0];
      await openByKeyboard(page, row.converter);
      await calculateByKeyboard(page, row.converter, row);
      await assertResults(page, row.converter, row.results, 'after Enter');
      await waitForSpoken(page, row.spoken, 'the spoken line');
      assert.deepEqual(refused, [], 'requests beyond file: and data:');
      assert.deepEqual(asked.filter((url) => url !== address && !url.startsWith('data:')), [],
        'requests beyond the file itself');
      await closePage(page);
    });

  for (const row of SEPARATORS) {
    test(`in ${row.language}, "${row.entry}" in Farenhajt ${row.message ? `is refused: "${row.message}"`
      : 'is read, and the results have its decimal separator'}`, { timeout: TEST_TIMEOUT_MS }, async () => {
      const inLanguage = row.language === 'en-US' ? browser : await launchChromium(chromium, row.language);
      const page = await openPage(inLanguage, server.url);
      assert.equal(await page.evaluate(() => navigator.language), row.language);
      await openByKeyboard(page, TEMPERATURE);
      await calculateByKeyboard(page, TEMPERATURE, { entry: row.entry, unit: 'Farenhajt' });
      if (row.message) {
        assert.deepEqual((await openDialog(page))?.lines, [row.message, 'OK']);
        await page.keyboard.press('Enter');
      } else {
        assert.equal(await openDialog(page), null, 'no dialog');
        await assertResults(page, TEMPERATURE, row.results, 'after Enter');
      }
      await closePage(page);
    });
  }

  test('after the first visit the site works with the network gone', { timeout: TEST_TIMEOUT_MS }, async () => {
    const ownServer = await serveSite(site);
    try {
      const page = await openPage(browser, ownServer.url);
      await page.waitForFunction(async () => {
        await navigator.serviceWorker.ready;
        return navigator.serviceWorker.controller !== null;
      }, { timeout: 20_000 });
      ownServer.state.offline = true;
      const before = ownServer.state.requests.length;
      await page.reload({ waitUntil: 'load' });
      await waitUntilStarted(page);
      const row = CALCULATIONS[0];
      await openByKeyboard(page, row.converter);
      await calculateByKeyboard(page, row.converter, row);
      await assertResults(page, row.converter, row.results, 'offline');
      assert.deepEqual(ownServer.state.requests.slice(before), [], 'nothing was asked for offline');
      await closePage(page);
    } finally {
      await ownServer.close();
    }
  });

  test('the page\'s own files hold none of the program\'s texts, and its script formats no number', () => {
    const texts = new Set([
      ...CONVERTERS.flatMap((c) => [c.launcherButton, c.launcherButtonDescription, c.title, c.prompt,
        c.entryDescription, c.unitsTitle, c.resultsTitle, ...c.items, ...c.explanationNames,
        ...c.readingOrder.filter((caption) => caption.length > 2)]),
      ...LAUNCHER.spokenLines, 'Ver. 1.0', LAUNCHER.aboutDescription, 'Izracunaj', 'Izlaz',
      ...ABOUT_LINES.filter((line) => line !== 'Nebokal' && line.length > 2),
      ...EXPLANATIONS.flatMap((row) => row.lines), NOT_A_NUMBER, BELOW_ABSOLUTE_ZERO, OVERFLOW,
    ]);
    for (const file of ['index.html', 'nebokal.js', 'nebokal.css', 'sw.js']) {
      const content = fs.readFileSync(path.join(site, file), 'utf8');
      assert.deepEqual([...texts].filter((text) => content.includes(text)), [],
        `${file} holds the program's texts`);
    }
    const script = fs.readFileSync(path.join(site, 'nebokal.js'), 'utf8');
    assert.deepEqual(script.match(/\b(toFixed|toPrecision|toExponential|toLocaleString|parseFloat|parseInt|Math\.\w+)\b/g), null,
      'nebokal.js computes or formats numbers');
  });

  test('Chromium reads the manifest without errors and finds the site installable',
    { timeout: TEST_TIMEOUT_MS }, async () => {
      const page = await openPage(browser, server.url);
      const session = await page.createCDPSession();
      const manifest = await session.send('Page.getAppManifest');
      assert.equal(manifest.url, new URL('manifest.webmanifest', server.url).href);
      assert.deepEqual(manifest.errors, [], 'the manifest\'s errors');
      const { installabilityErrors } = await session.send('Page.getInstallabilityErrors');
      assert.deepEqual(installabilityErrors, [], 'what keeps the site from being installed');
      await session.detach();
      await closePage(page);
    });

  test('the manifest names the app and its icons, which are PNGs of their sizes', () => {
    const manifest = JSON.parse(fs.readFileSync(path.join(site, 'manifest.webmanifest'), 'utf8'));
    assert.equal(manifest.name, 'Nebokal');
    assert.equal(manifest.start_url, '.');
    assert.equal(manifest.display, 'standalone');
    for (const size of [192, 512]) {
      for (const purpose of ['any', 'maskable']) {
        const icon = manifest.icons.find((i) => i.sizes === `${size}x${size}` &&
          (i.purpose || 'any').split(' ').includes(purpose));
        assert.ok(icon, `a ${purpose} icon of ${size} px`);
        const png = fs.readFileSync(path.join(site, icon.src));
        assert.equal(png.subarray(1, 4).toString('latin1'), 'PNG', `${icon.src} is a PNG`);
        assert.deepEqual([png.readUInt32BE(16), png.readUInt32BE(20)], [size, size], `${icon.src}'s size`);
      }
    }
  });
});
