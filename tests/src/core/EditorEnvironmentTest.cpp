/*
 * Starts each case from a dirty state, runs one operation and compares all ten mode flags with the
 * set that should remain. The flags are static, so they carry over between cases and tests.
 */
#include "core/EditorEnvironment.h"

#include <algorithm>

#include "SceneFixture.h"

namespace QVGame::test {
namespace {

class EditorEnvironmentTest : public SceneFixture {};

TEST_F(EditorEnvironmentTest, EditorEnvironmentOperationsClearTheOtherFlags) {
    using Op = void (*)();
    using Get = bool (*)();
    // Positions here are the numbers used in cases: SetIsArtEditorP2 expects {2, 4}, the general
    // art flag and its P2. A new flag must go at the end and raise the loop bound of 10.
    const Get flags[] = {
        &EditorEnvironment::isGame,           &EditorEnvironment::isEngineEditor,
        &EditorEnvironment::isArtEditor,      &EditorEnvironment::isArtEditorP1,
        &EditorEnvironment::isArtEditorP2,    &EditorEnvironment::isArtEditorP3,
        &EditorEnvironment::isDesignEditor,   &EditorEnvironment::isDesignEditorP1,
        &EditorEnvironment::isDesignEditorP2, &EditorEnvironment::isDesignEditorP3,
    };
    const std::pair<Op, std::vector<int>> cases[] = {
        {&EditorEnvironment::Zero, {}},
        {&EditorEnvironment::SetIsGame, {0}},
        {&EditorEnvironment::SetIsEngineEditor, {1}},
        {&EditorEnvironment::SetIsArtEditorP1, {2, 3}},
        {&EditorEnvironment::SetIsArtEditorP2, {2, 4}},
        {&EditorEnvironment::SetIsArtEditorP3, {2, 5}},
        {&EditorEnvironment::SetIsDesignEditor, {6}},
        {&EditorEnvironment::SetIsDesignEditorP1, {6, 7}},
        {&EditorEnvironment::SetIsDesignEditorP2, {6, 8}},
        {&EditorEnvironment::SetIsDesignEditorP3, {6, 9}},
    };
    for (size_t c = 0; c < std::size(cases); ++c) {
        // Turns on flags 0 and 9, from different groups, so an operation that forgets to clear the
        // others is caught.
        EditorEnvironment::SetIsGame();
        EditorEnvironment::isDesignEditorP3(true);  // a property setter changes one flag
        cases[c].first();
        for (int f = 0; f < 10; ++f) {
            bool expected = std::find(cases[c].second.begin(), cases[c].second.end(), f) !=
                            cases[c].second.end();
            EXPECT_EQ(flags[f](), expected) << "case " << c << ", flag " << f;
        }
    }
    // Leaves no mode on for whatever test runs next.
    EditorEnvironment::Zero();
}

}  // namespace
}  // namespace QVGame::test
