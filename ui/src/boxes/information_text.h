// What the information message says about the program.
#pragma once

namespace kalorix {

// Eleven lines in UTF-8, each but the last ended by a single CR; no line feed anywhere.
extern const char kInformationText[];

} // namespace kalorix
