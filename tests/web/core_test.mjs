// The module the page calls, as the page calls it: the core compiled to WebAssembly, run under
// node. Every line of the digit file gives the same texts and messages through it as through the
// native core that wrote the file, and the function's own examples and its 8-bit reading of the
// entry hold.
//   NEBOKAL_CORE        the site's core.js
//   NEBOKAL_DIGIT_FILE  the unpacked digit file (tests/conversion/outcomes.h has its format)
// SPDX-License-Identifier: MIT
import assert from "node:assert/strict";
import { readFileSync } from "node:fs";
import { createRequire } from "node:module";
import test from "node:test";

const require = createRequire(import.meta.url);
// The module's wasm handed to it, as node's fetch() takes no file path.
const core = await require(process.env.NEBOKAL_CORE)({
  wasmBinary: readFileSync(process.env.NEBOKAL_CORE.replace(/\.js$/, ".wasm")),
});
const conversions = ["temperature", "distance"];

function calculate(conversion, entry, unit, separator) {
  const [kind, ...rest] = core
    .ccall("nebokal_calculate", "string", ["string", "string", "number", "number"],
      [conversion, entry, unit, separator.charCodeAt(0)])
    .split("\n");
  return { kind, texts: rest.slice(0, 4), message: rest[4] };
}

test("every line of the digit file", () => {
  // The file is 8-bit: each byte one character, as the core reads the entry.
  const lines = readFileSync(process.env.NEBOKAL_DIGIT_FILE, "latin1").split("\n").filter(Boolean);
  assert.ok(lines.length > 50000, `only ${lines.length} lines`);
  let compared = 0;
  for (const line of lines) {
    const [separator, unit, entry, ...outcomes] = line.split("\t");
    conversions.forEach((conversion, c) => {
      const expected = outcomes.slice(5 * c, 5 * c + 5);
      const got = calculate(conversion, entry, Number(unit), separator);
      const overflow = expected[4] === "EOverflow: Floating point overflow";
      const want = overflow
        ? { kind: "error", texts: ["", "", "", ""], message: "Floating point overflow." }
        : { kind: expected[4] ? "message" : "ok", texts: expected.slice(0, 4), message: expected[4] };
      assert.deepEqual(got, want, `${conversion} of ${JSON.stringify(entry)} in unit ${unit}`);
      compared++;
    });
  }
  console.log(`${compared} calculations compared`);
});

// Each row one rule: [conversion, entry, unit, separator, kind, texts, message, why].
const rows = [
  ["temperature", "100", 2, ".", "ok", ["37.78", "310.78", "30.22", "100.00"], "",
    "the function's example: 100 Fahrenheit"],
  ["temperature", "1e4932", 0, ".", "error", ["", "", "", ""], "Floating point overflow.",
    "an overflow is the error report's text, with its full stop"],
  ["temperature", "-300", 1, ".", "message", ["0", "0", "0", "0"],
    "GRESKA !!! Uneta temperatura manja od apsolutne nule.", "below absolute zero"],
  ["temperature", "37,5", 1, ",", "ok", ["37,50", "310,50", "30,00", "99,50"], "",
    "a comma separator is the one read and written"],
  ["temperature", "37.5", 1, ",", "message", ["0", "0", "0", "0"],
    "GRESKA !!! Unet podatak nije broj", "a point is not the separator then"],
  ["temperature", "\u0131\u0130\u0130", 1, ".", "message", ["0", "0", "0", "0"],
    "GRESKA !!! Unet podatak nije broj",
    "a character beyond Latin-1 is '?', whatever its low byte (U+0131 ends in that of '1')"],
  ["temperature", "1\u00a0", 1, ".", "message", ["0", "0", "0", "0"],
    "GRESKA !!! Unet podatak nije broj", "a no-break space (Latin-1) is not a space"],
];

test("the function's rules", () => {
  for (const [conversion, entry, unit, separator, kind, texts, message, why] of rows) {
    const got = calculate(conversion, entry, unit, separator);
    assert.equal(got.kind, kind, why);
    assert.deepEqual(got.texts, texts, why);
    assert.equal(got.message, message, why);
  }
});

