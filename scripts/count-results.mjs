// Adds up the CTest and Vitest reports into the one closing line.
import { readFileSync, existsSync } from 'node:fs';
import { join } from 'node:path';

const dir = process.argv[2];
let passed = 0;
let failed = 0;

// The main CTest run must have reported; the fuzz run adds its own file.
for (const [name, required] of [['ctest.xml', true], ['ctest-fuzz.xml', true]]) {
  const junit = join(dir, name);
  if (existsSync(junit)) {
    const xml = readFileSync(junit, 'utf8');
    for (const m of xml.matchAll(/<testcase\b[^>]*\bstatus="(\w+)"/g)) {
      if (m[1] === 'run') passed++;
      else if (m[1] === 'fail') failed++;
    }
  } else if (required) {
    failed++;
  }
}

const vitest = join(dir, 'vitest.json');
if (existsSync(vitest)) {
  const r = JSON.parse(readFileSync(vitest, 'utf8'));
  passed += r.numPassedTests;
  failed += r.numFailedTests;
  if (!r.success && r.numFailedTests === 0) failed++; // a suite that failed to load
} else {
  failed++;
}

const typecheck = join(dir, 'typecheck.json');
if (existsSync(typecheck)) {
  const r = JSON.parse(readFileSync(typecheck, 'utf8'));
  passed += r.passed;
  failed += r.failed;
}

console.log(`${passed} passed, ${failed} failed`);
process.exit(failed ? 1 : 0);
