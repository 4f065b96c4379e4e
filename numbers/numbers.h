#ifndef ROMIFY_NUMBERS_NUMBERS_H_
#define ROMIFY_NUMBERS_NUMBERS_H_

#include <string>
#include <string_view>

namespace romify::numbers {

// The English words of a number token, lower case, separated by single spaces:
// "42" gives "forty two", "1,000" "one thousand", "3.14" "three point one four",
// "1st" "first", "1999" (a year) "nineteen ninety nine", "$5" "five dollars",
// "50%" "fifty percent". Empty for a text that is not a number token.
//
// How each part reads, in American usage (no "and" after "hundred"):
//  - Whole numbers up to 999 999 999 999 999 as cardinals: "123456" one
//    hundred twenty three thousand four hundred fifty six; "0" zero.
//    Longer ones, and those with a leading zero, digit by digit: "007" zero
//    zero seven.
//  - Four digits from 1100 to 2099, with no separator, no sign and no
//    decimal part, as years: "1999" nineteen ninety nine, "1905" nineteen
//    oh five, "1900" nineteen hundred, "2000" two thousand, "2001" two
//    thousand one, "2010" twenty ten. Other four-digit numbers, "1,999" and
//    "1999th" are cardinals.
//  - A decimal part as "point" and then each digit: "0.5" zero point five,
//    "2.50" two point five zero.
//  - An ordinal makes its last word ordinal: "1st" first, "12th" twelfth,
//    "20th" twentieth, "21st" twenty first, "100th" one hundredth.
//  - A decade makes its last word plural: "1990s" nineteen nineties, "80s"
//    eighties, "1900s" nineteen hundreds, "2000s" two thousands.
//  - A percent sign gives "percent" after the number: "3.5%" three point
//    five percent.
//  - A currency sign names its unit after the number, singular for 1
//    alone: "$1" one dollar, "$5" five dollars, "£1" one pound, "£20"
//    twenty pounds, "€5" five euros, "¥500" five hundred yen, "$1.5" one
//    point five dollars. Exactly two decimals after $, £ or € are cents or
//    pence, named after the whole units with no "and", and alone under one
//    unit: "$3.50" three dollars fifty cents, "$0.99" ninety nine cents,
//    "$1.01" one dollar one cent, "£2.50" two pounds fifty pence, "£0.01"
//    one penny, "$5.00" five dollars. The yen has no such part: "¥1.50" one
//    point five zero yen.
std::string number_words(std::string_view number);

}  // namespace romify::numbers

#endif  // ROMIFY_NUMBERS_NUMBERS_H_
