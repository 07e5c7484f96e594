// Writes lines of the script that DeviceValues.cpp describes, with values at the edge of what their fields
// can hold. A run is far too slow to leave such lines to chance.

#include <cstdint>
#include <random>
#include <string>
#include <vector>

// Supplied by libFuzzer: applies one of its own mutations in place and returns the new size, at
// most `maxSize`.
extern "C" size_t LLVMFuzzerMutate(uint8_t* bytes, size_t size, size_t maxSize);

namespace {

using Choices = std::vector<std::string>;

// In all of these a ^ stands for a digit from 1 to 4, and a * for a number.

const Choices numberPaths{"ps/p",     "ps/s",    "ps/g",     "ps/r",   "G/s",    "G/M/c",      "G/M/t",
                          "G/M/e",    "G/M/h",   "G/M/i",    "G/M/n",  "G/M/w",  "G/O/P/p^/s", "G/O/P/p^/b",
                          "G/O/W/c^", "G/O/U/c", "G/O/U/l^", "R/s",    "R/n",    "R/b",        "S/c",
                          "S/l",      "S/xp",    "S/M/p",    "S/M/w",  "S/M/s",  "S/M/bs",     "S/CM/p",
                          "S/CM/w",   "Rm/r^",   "Rm/r*",    "Cnf/db", "Cnf/adc"};
// Kept apart from the other paths so that `randomLine` can pair them with `seats`.
const Choices seatPaths{"ps/w", "G/M/u", "G/O/P/p^/z", "G/O/W/w^"};
const Choices textPaths{"ps/id", "ps/n^", "ps/av^", "ps/c^", "G/M/m", "G/D", "G/C/m^", "G/O/u^",
                        "R/c",   "R/p^",  "R/p^n",  "R/p^a", "Q/u^",  "U/n", "U/a",    "U/c"};
const Choices branchPaths{"ps",  "ps/m", "G", "G/M", "G/O", "G/O/P", "G/O/P/p^", "G/O/W", "G/O/U",
                          "G/C", "R",    "Q", "S",   "S/M", "S/CM",  "Rm",       "Cnf",   "Cnf/lM"};

// 4294967298 is 2 to the power of 32, plus 2: cut to 32 bits it turns into a harmless-looking 2.
// The two pairs of long numbers are the limits of signed 32-bit and 64-bit integers.
const Choices numbers{"-1",
                      "0",
                      "1",
                      "2",
                      "3",
                      "4",
                      "5",
                      "6",
                      "7",
                      "17",
                      "51",
                      "56",
                      "57",
                      "58",
                      "76",
                      "77",
                      "92",
                      "93",
                      "2147483647",
                      "-2147483648",
                      "4294967298",
                      "9223372036854775807",
                      "-9223372036854775808"};
// Three of the six entries are "p^", so about half the picks name p1 to p4; p0 and p5 lie just
// outside that range.
const Choices seats{"p^", "p^", "p^", "p0", "p5", "\"\""};
// The doubled backslashes keep the escapes as text in the script. A real newline here would split
// the line in two.
const Choices texts{"\"\"",
                    "\"*\"",
                    "*~*",
                    "chat_",
                    "chat_%s%n{}",
                    "chat_\u202e\u0301🎲",
                    "fb_*",
                    "robo_avtar*",
                    "../config.json",
                    "http://127.0.0.1:1/a.png",
                    "\"a\\u0000\\nb\"",
                    "مرحبا 你好",
                    std::string(2000, 'W')};
// Values of another kind than the paths usually get. Placeholders work inside them too: the last
// may come out as {"p3":17}.
const Choices oddities{"null",      "true", "1.5", "1e308", "-1e308", "[]", "[*,{\"l\":*,\"xp\":*}]",
                       "{\"p^\":*}"};

// Whole lines that need no path. Each placeholder is filled on its own, so "move ^,*,*,1,0" may
// become "move 2,57,-1,1,0".
const Choices steps{"wait 0",
                    "wait 1",
                    "wait 5",
                    "wait 35",
                    "play 5",
                    "play 20",
                    "roll ^",
                    "roll 6",
                    "roll *",
                    "move ^,*,*,1,0",
                    "move *,*,*,*,*###*,*,*,0,*",
                    "move ^,56,57,1,1",
                    "answer",
                    "away",
                    "back",
                    "search ^",
                    "create ^",
                    "join ^",
                    "link zimo://play/?roomId=*&betRoomId=*",
                    "tap softgreen.png",
                    "tap softyellow.png",
                    "tap msg_flash.png",
                    "tap multiplayer.png",
                    "tap increase.png",
                    "card",
                    "tap computer.png"};

// Picks a pattern first and fills its placeholders afterwards. The newline at the end is part of
// the result, and the mutator relies on it to keep the inserted line apart from the next.
std::string randomLine(std::minstd_rand& random) {
    // The list must not be empty, since its size is the divisor.
    const auto oneOf = [&](const Choices& choices) { return choices[random() % choices.size()]; };
    const auto change = [&](const Choices& paths, const Choices& values) {
        // About seven times in eight the value comes from the list that suits the path; the rest
        // is split evenly between `oddities` and `texts`.
        return oneOf(paths) + ' ' + oneOf(random() % 8 ? values : random() % 2 ? oddities : texts);
    };
    // One draw is held against rising bounds, so the order of the tests matters. Of twelve
    // outcomes, 0 to 3 set a number, 4 and 5 a seat, 6 a text, 7 a branch, and 8 to 11 take a
    // step.
    const auto kind = random() % 12;
    const std::string pattern = kind < 4   ? change(numberPaths, numbers)
                                : kind < 6 ? change(seatPaths, seats)
                                : kind < 7 ? change(textPaths, texts)
                                : kind < 8 ? change(branchPaths, oddities)
                                           : oneOf(steps);
    std::string line;
    // Only the pattern is scanned, not what has been filled in, so every placeholder is replaced
    // exactly once.
    for (const char c : pattern)
        line += c == '*' ? oneOf(numbers) : c == '^' ? std::to_string(1 + random() % 4) : std::string(1, c);
    return line + '\n';
}

} // namespace

/// Inserts a few lines, or leaves the bytes to libFuzzer.
extern "C" size_t LLVMFuzzerCustomMutator(uint8_t* bytes, size_t size, size_t maxSize, unsigned seed) {
    // All choices made here come from `seed`, so the same input and seed give the same script
    // again.
    std::minstd_rand random(seed);
    // About one call in four goes to the general mutator, which can also delete or garble what is
    // there.
    if (random() % 4 == 0)
        return LLVMFuzzerMutate(bytes, size, maxSize);
    // Worked on as a copy, which may outgrow `maxSize` while lines are added.
    std::string script(reinterpret_cast<const char*>(bytes), size);
    for (auto count = 1 + random() % 12; count > 0; --count) {
        // Searches backwards from a random position for the end of a line, so that no existing
        // line is split. In "wait 0\ncard\n", position 8 finds the newline at 6, and the new line
        // goes in at 7, before "card". The + 1 admits the very end, and keeps the divisor above
        // zero for an empty script.
        const size_t lineEnd = script.rfind('\n', random() % (script.size() + 1));
        script.insert(lineEnd == script.npos ? 0 : lineEnd + 1, randomLine(random));
    }
    // Copies at most `maxSize` bytes and returns their number; a longer script loses its tail,
    // perhaps in the middle of a line.
    return script.copy(reinterpret_cast<char*>(bytes), maxSize);
}
