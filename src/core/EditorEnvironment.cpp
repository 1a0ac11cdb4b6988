/*
 * Holds ten host flags in one static record that the accessors read and write directly. A Set
 * operation replaces the whole record and then raises the flags of one host, so nothing of an
 * earlier choice survives. The numbered hosts raise their general flag together with their own, so
 * code can test either the family or the exact host.
 */
#include "core/EditorEnvironment.h"

namespace QVGame {
namespace {

// The members have no initialisers; the empty braces at each use are what make them false.
struct Flags {
    bool isGame, isEngineEditor, isArtEditor, isArtEditorP1, isArtEditorP2, isArtEditorP3,
        isDesignEditor, isDesignEditorP1, isDesignEditorP2, isDesignEditorP3;
};

Flags s_flags{};

}  // namespace

bool EditorEnvironment::isGame() {
    return s_flags.isGame;
}
// Leaves the other hosts alone: isGame(true) after SetIsEngineEditor makes both flags true.
void EditorEnvironment::isGame(bool value) {
    s_flags.isGame = value;
}
bool EditorEnvironment::isEngineEditor() {
    return s_flags.isEngineEditor;
}
void EditorEnvironment::isEngineEditor(bool value) {
    s_flags.isEngineEditor = value;
}
bool EditorEnvironment::isArtEditor() {
    return s_flags.isArtEditor;
}
void EditorEnvironment::isArtEditor(bool value) {
    s_flags.isArtEditor = value;
}
bool EditorEnvironment::isArtEditorP1() {
    return s_flags.isArtEditorP1;
}
// Does not raise isArtEditor: after Zero, isArtEditorP1(true) leaves the general flag false,
// unlike SetIsArtEditorP1.
void EditorEnvironment::isArtEditorP1(bool value) {
    s_flags.isArtEditorP1 = value;
}
bool EditorEnvironment::isArtEditorP2() {
    return s_flags.isArtEditorP2;
}
void EditorEnvironment::isArtEditorP2(bool value) {
    s_flags.isArtEditorP2 = value;
}
bool EditorEnvironment::isArtEditorP3() {
    return s_flags.isArtEditorP3;
}
void EditorEnvironment::isArtEditorP3(bool value) {
    s_flags.isArtEditorP3 = value;
}
bool EditorEnvironment::isDesignEditor() {
    return s_flags.isDesignEditor;
}
// Passing false here leaves the three numbered design flags as they were.
void EditorEnvironment::isDesignEditor(bool value) {
    s_flags.isDesignEditor = value;
}
bool EditorEnvironment::isDesignEditorP1() {
    return s_flags.isDesignEditorP1;
}
void EditorEnvironment::isDesignEditorP1(bool value) {
    s_flags.isDesignEditorP1 = value;
}
bool EditorEnvironment::isDesignEditorP2() {
    return s_flags.isDesignEditorP2;
}
void EditorEnvironment::isDesignEditorP2(bool value) {
    s_flags.isDesignEditorP2 = value;
}
bool EditorEnvironment::isDesignEditorP3() {
    return s_flags.isDesignEditorP3;
}
void EditorEnvironment::isDesignEditorP3(bool value) {
    s_flags.isDesignEditorP3 = value;
}

// Returns to the startup state, with no host chosen.
void EditorEnvironment::Zero() {
    s_flags = Flags{};
}

void EditorEnvironment::SetIsGame() {
    s_flags = Flags{};
    s_flags.isGame = true;
}

void EditorEnvironment::SetIsEngineEditor() {
    s_flags = Flags{};
    s_flags.isEngineEditor = true;
}

// Called after SetIsDesignEditorP2, this ends with isArtEditor and isArtEditorP1 true and the
// other eight flags false.
void EditorEnvironment::SetIsArtEditorP1() {
    s_flags = Flags{};
    s_flags.isArtEditor = true;
    s_flags.isArtEditorP1 = true;
}

void EditorEnvironment::SetIsArtEditorP2() {
    s_flags = Flags{};
    s_flags.isArtEditor = true;
    s_flags.isArtEditorP2 = true;
}

void EditorEnvironment::SetIsArtEditorP3() {
    s_flags = Flags{};
    s_flags.isArtEditor = true;
    s_flags.isArtEditorP3 = true;
}

// Raises the general flag with no numbered one. The art side has no such operation; there the same
// state takes Zero and then isArtEditor(true).
void EditorEnvironment::SetIsDesignEditor() {
    s_flags = Flags{};
    s_flags.isDesignEditor = true;
}

void EditorEnvironment::SetIsDesignEditorP1() {
    s_flags = Flags{};
    s_flags.isDesignEditor = true;
    s_flags.isDesignEditorP1 = true;
}

void EditorEnvironment::SetIsDesignEditorP2() {
    s_flags = Flags{};
    s_flags.isDesignEditor = true;
    s_flags.isDesignEditorP2 = true;
}

void EditorEnvironment::SetIsDesignEditorP3() {
    s_flags = Flags{};
    s_flags.isDesignEditor = true;
    s_flags.isDesignEditorP3 = true;
}

}  // namespace QVGame
