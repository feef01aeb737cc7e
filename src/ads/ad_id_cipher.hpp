#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace skycar::ads {

// The scrambled form in which the ad-id server keeps ad ids. The game decodes with the
// unscramble functions; the encoder tool writes the server's list with the scramble ones.
//
// Game id: the plain characters sit at positions 1 and 3 and then at every second position
// from 6 on; every other position holds a filler digit. A plain id of n >= 3 characters takes
// 2n + 1 characters, one of 2 characters takes 4.
//
// AdMob ids ("ca-app-pub-" + publisher P + separator + unit U, separator '/' for unit ids and
// '~' for app ids): the publisher travels as A = P * 613 plus a remainder below 613 (same sign
// as P), the unit as B = U + P. Decoding: P = A / 613 rounded toward zero, U = B - P. Numbers
// may carry a sign and surrounding white space.

// Throws std::invalid_argument for a plain id shorter than 2 characters.
std::string scramble_game_id(std::string_view plain);
// nullopt when `scrambled` is shorter than 4 characters.
std::optional<std::string> unscramble_game_id(std::string_view scrambled);

// Throws std::invalid_argument unless `plain` is 11 prefix characters, a number, the separator
// and a number, and the scrambled numbers fit in 64 bits.
std::string scramble_admob_id(std::string_view plain, char separator);
// nullopt when `scrambled` is shorter than 12 characters, has no separator after the prefix,
// either of its first two numbers is not a signed 64-bit decimal, or U overflows.
std::optional<std::string> unscramble_admob_id(std::string_view scrambled, char separator);

}  // namespace skycar::ads
