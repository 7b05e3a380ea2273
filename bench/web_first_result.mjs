// The time from the start of the page's load to the first result on the screen, in Chromium on
// this machine: the launcher's first converter opened, Enter on the entry as it stands, until
// every result reads what the core gave. Prints each run and the median, in milliseconds.
//   NEBOKAL_URL     the site, served
//   NEBOKAL_ROUNDS  how many runs (each in a fresh browser profile: a first visit)
// SPDX-License-Identifier: MIT
import { mkdtempSync, rmSync } from "node:fs";
import { createRequire } from "node:module";
import { tmpdir } from "node:os";
import path from "node:path";

const require = createRequire(path.resolve("tests/web/package.json"));
const puppeteer = require("puppeteer-core");
const rounds = Number(process.env.NEBOKAL_ROUNDS ?? 5);
const times = [];
for (let i = 0; i < rounds; i++) {
  const profile = mkdtempSync(path.join(tmpdir(), "nebokal-first-result-"));
  const browser = await puppeteer.launch({
    executablePath: process.env.NEBOKAL_CHROMIUM ?? "/usr/bin/chromium",
    headless: true,
    args: ["--disable-gpu", "--disable-quic", "--no-first-run", "--disable-background-networking",
      "--disable-component-update", "--disable-sync", `--user-data-dir=${profile}`,
      ...(process.getuid?.() === 0 ? ["--no-sandbox"] : [])],
  });
  const page = await browser.newPage();
  await page.goto(process.env.NEBOKAL_URL, { waitUntil: "domcontentloaded" });
  // The first launcher button once it is there, then Enter in the entry.
  const opens = await page.waitForSelector("#launcher button");
  await opens.click();
  const entry = await page.waitForSelector("section.converter:not([hidden]) input.entry");
  await entry.press("Enter");
  const elapsed = await page.waitForFunction(() => {
    const values = [...document.querySelectorAll("section.converter:not([hidden]) .result-value")];
    return values.length === 4 && values.every((v) => v.textContent !== "0") && performance.now();
  });
  times.push(await elapsed.jsonValue());
  await browser.close();
  rmSync(profile, { recursive: true, force: true });
}
const sorted = [...times].sort((a, b) => a - b);
console.log(`  runs ${times.map((t) => t.toFixed(0)).join(", ")} ms; median ${sorted[Math.floor(sorted.length / 2)].toFixed(0)} ms`);
