/*
 * Turns the argument list into an Options value in one pass from left to right, so a repeated
 * option keeps its last value. Numbers go through one range-checked reader, and each failure ends
 * in a single throwing helper whose message names the argument. The check that there is something
 * to run waits until the pass is over, since a package, a loose folder or a help request may stand
 * anywhere on the line.
 */
#include "Options.h"

#include <cmath>
#include <stdexcept>
#include <string_view>

namespace qvapp {
namespace {

[[noreturn]] void Bad(const std::string& why) {
    throw std::invalid_argument(why);
}

// Bounds are inclusive. stol stops at the first character it cannot use, so comparing its count
// with the length refuses "12x". Its own exceptions and the one thrown here all derive from
// logic_error, so one catch turns them into the same message.
long Integer(std::string_view name, const std::string& v, long low, long high) {
    try {
        size_t used = 0;
        long n = std::stol(v, &used);
        if (used != v.size() || n < low || n > high) throw std::out_of_range(v);
        return n;
    } catch (const std::logic_error&) {
        Bad(std::string(name) + ": '" + v + "' is not a whole number from " + std::to_string(low) +
            " to " + std::to_string(high));
    }
}

// Splits at the first 'x'. For "1280x720x2" the height text is "720x2", of which stol uses 3 of 5
// characters, so it is refused; "x720" fails on its empty width.
void Size(const std::string& v, int& w, int& h) {
    auto x = v.find('x');
    if (x == std::string::npos) Bad("--size: '" + v + "' is not WxH");
    w = int(Integer("--size", v.substr(0, x), 1, 16384));
    h = int(Integer("--size", v.substr(x + 1), 1, 16384));
}

}  // namespace

const char* Usage() {
    return "usage: qvclient PACKAGE [options] [lua|luac W H BRANCH LANGUAGE]\n"
           "  --data DIR          the persistent data directory\n"
           "  --loose GAME        desktop development: scripts and UI files are read from GAME\n"
           "  --host-classpath P  attach the Java host; without it the desktop adapter answers\n"
           "  --headless          no window; real time at 60 frames a second, unless --step\n"
           "  --step SECONDS      fixed frame time, as fast as it goes\n"
           "  --frames N          stop after N frames (exit status 0)\n"
           "  --size WxH          the screen size (default 1280x720)\n"
           "  --screenshot FILE   write the last frame as a PNG\n"
           "  --help              this text\n";
}

Options Parse(int argc, char** argv) {
    Options o;
    // Moves the caller's index on to the value, so the loop does not read it again as an argument.
    auto value = [&](int& i, std::string_view name) -> std::string {
        if (i + 1 >= argc) Bad(std::string(name) + ": a value is missing");
        return argv[++i];
    };
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        if (a == "--help" || a == "-h")
            o.help = true;
        else if (a == "--data")
            o.data = value(i, a);
        else if (a == "--loose")
            o.loose = value(i, a);
        else if (a == "--host-classpath")
            o.hostClasspath = value(i, a);
        else if (a == "--headless")
            o.headless = true;
        else if (a == "--screenshot")
            o.screenshot = value(i, a);
        else if (a == "--frames")
            o.frames = Integer(a, value(i, a), 0, 1L << 40);
        else if (a == "--size")
            Size(value(i, a), o.width, o.height);
        else if (a == "--step") {
            std::string v = value(i, a);
            try {
                size_t used = 0;
                double s = std::stod(v, &used);
                // stod also reads "nan" and "inf". A NaN would pass both comparisons, as each is
                // false for it, hence the isfinite test.
                if (used != v.size() || !std::isfinite(s) || s <= 0 || s > 10)
                    throw std::out_of_range(v);
                o.step = s;
            } catch (const std::logic_error&) {
                Bad("--step: '" + v + "' is not a number of seconds above 0 and at most 10");
            }
        } else if (a == "lua" || a == "luac") {
            // Four arguments must follow: with argc 6 and the mode at index 1, 5 is below 6 and
            // indices 2 to 5 are read.
            if (i + 4 >= argc) Bad(a + ": expected W H BRANCH LANGUAGE");
            o.launchMode = a;
            o.width = int(Integer("width", argv[++i], 1, 16384));
            o.height = int(Integer("height", argv[++i], 1, 16384));
            o.branch = argv[++i];
            o.language = argv[++i];
        } else if (!a.empty() && a[0] == '-') {
            Bad("unknown option '" + a + "'");
        } else if (o.package.empty()) {
            o.package = a;
        } else {
            Bad("unexpected argument '" + a + "'");
        }
    }
    if (!o.help && o.package.empty() && o.loose.empty()) Bad("no PACKAGE (or --loose GAME) given");
    return o;
}

}  // namespace qvapp
