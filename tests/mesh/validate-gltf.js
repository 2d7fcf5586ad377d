// SPDX-License-Identifier: GPL-3.0-or-later
// Prints the Khronos glTF validator's report of a file as one JSON line;
// exits 0 only when it finds neither an error nor a warning.
//   node validate-gltf.js <gltf-validator module folder> <file>
const fs = require('fs');
const validator = require(process.argv[2]);
validator.validateBytes(new Uint8Array(fs.readFileSync(process.argv[3])))
  .then((report) => {
    const issues = report.issues;
    console.log(JSON.stringify({
      errors: issues.numErrors, warnings: issues.numWarnings, infos: issues.numInfos,
      messages: issues.messages.map((m) => `${m.code} ${m.pointer || ''}`),
    }));
    process.exit(issues.numErrors || issues.numWarnings ? 1 : 0);
  })
  .catch((error) => {
    console.error(String(error));
    process.exit(2);
  });
