/*
 * Tests two reversible text ciphers for advertising ids, one for game ids and one for AdMob ids.
 * The round trips show that unscrambling undoes scrambling. The fixed examples pin the decoding
 * rule itself, which a round trip alone would miss if both directions changed together. Decoding
 * answers bad text with an empty optional, while scrambling throws std::invalid_argument.
 */
#include "ads/ad_id_cipher.hpp"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

namespace skycar::ads {
namespace {

TEST(GameIdCipher, GameIdsRoundTrip) {
  // The ids cover the shortest accepted length, leading zeros, letters and punctuation, so an id
  // has to be handled as text and not as a number.
  for (std::string id : {"12", "123", "1234567", "7654321", "0000000", "abc-XYZ_9"}) {
    SCOPED_TRACE(id);
    std::string scrambled = scramble_game_id(id);
    // Position 0 would mean the plain id still stands at the front.
    EXPECT_NE(scrambled.find(id), 0u);
    EXPECT_EQ(unscramble_game_id(scrambled), id);
  }
}

TEST(GameIdCipher, GameIdKeepsTwoLeadingPositionsThenEverySecond) {
  // Counting from 0, positions 1 and 3 are kept, then 6, 8, 10 and so on: here 1, 2, A, B, C.
  EXPECT_EQ(unscramble_game_id("x1x2xxAxBxC"), "12ABC");
  EXPECT_EQ(unscramble_game_id("x1x2xxA"), "12A");
  EXPECT_EQ(unscramble_game_id("x1x2"), "12");
  // Position 3 doesn't exist, so the second leading character is missing.
  EXPECT_EQ(unscramble_game_id("x1x"), std::nullopt);
  EXPECT_EQ(unscramble_game_id(""), std::nullopt);
  EXPECT_THROW(scramble_game_id("1"), std::invalid_argument);
}

TEST(AdmobIdCipher, IdsRoundTrip) {
  struct Case {
    std::string plain;
    char separator;
  };
  // The prefix ends in a hyphen, so a second hyphen is the minus sign of the first number.
  for (const Case& c : {
           Case{"ca-app-pub-3940256099942544/6300978111", '/'},
           Case{"ca-app-pub-3940256099942544~3347511713", '~'},
           Case{"ca-app-pub-0/0", '/'},
           Case{"ca-app-pub-9999999999999999/9999999999", '/'},
           Case{"ca-app-pub--3940256099942544/6300978111", '/'},
           Case{"ca-app-pub-15/-7", '/'},
           Case{"ca-app-pub--1~-1", '~'},
       }) {
    SCOPED_TRACE(c.plain);
    std::string scrambled = scramble_admob_id(c.plain, c.separator);
    EXPECT_NE(scrambled, c.plain);
    EXPECT_EQ(unscramble_admob_id(scrambled, c.separator), c.plain);
  }
}

TEST(AdmobIdCipher, DivisionRoundsTowardZeroAndUnitIsSubtracted) {
  // P = A / 613 toward zero, U = B - P.
  struct Case {
    const char* scrambled;
    const char* plain;
  };
  // For -1838/8 the quotient is -2.998, cut to -2, and the unit is 8 - (-2) = 10. Rounding down
  // would give -3 and 11.
  for (const Case& c : {
           Case{"ca-app-pub-1227/12", "ca-app-pub-2/10"},        // 1227 / 613 = 2.0016
           Case{"ca-app-pub-1838/12", "ca-app-pub-2/10"},        // 1838 / 613 = 2.998
           Case{"ca-app-pub--1838/8", "ca-app-pub--2/10"},       // not -3
           Case{"ca-app-pub--612/5", "ca-app-pub-0/5"},          // -0.998 is 0
           Case{"ca-app-pub- +1227\t/ 12 ", "ca-app-pub-2/10"},  // sign and white space
           Case{"ca-app-pub-1227/12/99", "ca-app-pub-2/10"},     // further parts ignored
           Case{"xxxxxxxxxxx1227/12", "xxxxxxxxxxx2/10"},        // the prefix is copied as it is
       }) {
    SCOPED_TRACE(c.scrambled);
    EXPECT_EQ(unscramble_admob_id(c.scrambled, '/'), c.plain);
  }
}

TEST(AdmobIdCipher, MalformedIdsGiveNothing) {
  // In the last row A / 613 is 10, and taking 10 from the smallest 64-bit integer leaves the
  // range.
  for (const char* bad : {
           "",
           "ca-app-pub-",                           // nothing after the prefix
           "ca-app-pub-/",                          // empty numbers
           "ca-app-pub-1227",                       // no separator
           "ca-app-pub-1227~12",                    // the other separator
           "ca-app-pub-12a7/12",                    // not numeric
           "ca-app-pub-1227/",                      // second number missing
           "ca-app-pub-+-1227/12",                  // two signs
           "ca-app-pub-99999999999999999999/1",     // first number overflows
           "ca-app-pub-1/99999999999999999999",     // second number overflows
           "ca-app-pub-6130/-9223372036854775808",  // U = B - 10 overflows
       }) {
    SCOPED_TRACE(bad);
    EXPECT_EQ(unscramble_admob_id(bad, '/'), std::nullopt);
  }
}

TEST(AdmobIdCipher, ScrambleRejectsWhatCannotBeDecodedAgain) {
  // Decoding ignores a third part, so 1/2/3 would lose its 3. The largest 64-bit integer can't be
  // multiplied by 613 without overflow.
  for (const char* bad :
       {"ca-app-pub-1", "ca-app-pub-1/2/3", "ca-app-pub-x/2", "ca-app-pub-9223372036854775807/1"}) {
    SCOPED_TRACE(bad);
    EXPECT_THROW(scramble_admob_id(bad, '/'), std::invalid_argument);
  }
}

}  // namespace
}  // namespace skycar::ads
