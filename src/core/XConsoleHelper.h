#pragma once
// A name kept for scripts that test for it; it has no members.

namespace QVGame {

class XConsoleHelper {};

}  // namespace QVGame
