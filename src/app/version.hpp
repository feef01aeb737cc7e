#pragma once

namespace skycar {

// "0.1 (commit 1234abcd5678)": the project's version, with the commit it was built from when the
// build ran in a git checkout.
const char* version_text();

}  // namespace skycar
