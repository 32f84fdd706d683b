// The replay tool's little language: one command a line, '#' starts a comment.
//
//   scene demo.scene              which symbol to put on the stage (default: the game's first screen);
//                                 "scene Mainclass" starts the whole game
//   wait 500                      let 500 ms of frames pass
//   tap egg                       press and release on a clip, by dotted path from the scene ...
//   tap 640 384                   ... or on a stage point
//   drag egg bowl.bowlhit 800     press on the first, move to the second over 800 ms (default 500), release
//   hold bowl 2000                press on a clip or point and keep the finger down for 2000 ms, then release
//   tilt 0.5 0 0.9 1000           accelerometer reads (x, y, z) in g for 1000 ms, then lies flat again
//   shake                         one shake of the device
//   arrowkeys                     the desktop's arrow and S keys stand in for the accelerometer from here on,
//                                 as in the game's window (the gesture cards then show the key to press)
//   blow 80 1000                  microphone level 80 (0..100) for 1000 ms
//   wheel 640 400 -3              the mouse wheel turned 3 notches towards the player (later lines come up)
//                                 with the mouse on a stage point or a clip ("wheel McPolicy 2")
//   key back                      back, menu or search key
//   background / foreground       the app goes to the background or comes back
//   step 1 7                      the whole game played to recipe 1's step 7 (the menu, the recipe's button,
//                                 `lev` set), with the game's own services, on a new game
//   step 1 7 ar                   the same in the language of the picker's flag "ar" (Arabic), picked on the
//                                 start page first (the flags' labels are in localization/game_languages.h)
//   screenshot step.png           saves the frame as PNG in the --out folder (the replay tool's default is
//                                 "out"); the path is relative and never goes up ("..")
//
// Numbers are finite and at most 1e7 in size; a command lasts at most an hour. Anything else is an error
// with its line number, and the line is skipped.
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace testing_support {

struct ReplayTarget {
    std::string path;  // a clip by dotted path, or empty when a point is given
    double x = 0, y = 0;
};

struct ReplayCommand {
    enum class Kind {
        Scene,
        Wait,
        Tap,
        Drag,
        Hold,
        Tilt,
        Shake,
        ArrowKeys,
        Blow,
        Wheel,
        Key,
        Background,
        Foreground,
        Screenshot,
        Step
    };
    Kind kind = Kind::Wait;
    int line = 0;
    ReplayTarget from, to;
    double ms = 0;
    double x = 0, y = 0, z = 0, level = 0;  // level: the breath, or the wheel's notches
    std::string text;                       // scene symbol, key name or file
};

struct ReplayScript {
    std::vector<ReplayCommand> commands;
    std::vector<std::string> errors;  // "line 3: ..." for every line that could not be read
};

ReplayScript parseReplayScript(const std::string& source);

}  // namespace testing_support
