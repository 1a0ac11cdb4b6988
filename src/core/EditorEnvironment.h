#pragma once
// Which host runs the shared code. All flags start false and nothing in the game sets them.
// Each Set operation first clears all ten; the property setters change one flag alone.
#include "base/Annotate.h"

namespace QVGame {

class EditorEnvironment {
public:
    QV_PROPERTY static bool isGame();
    QV_PROPERTY static void isGame(bool value);
    QV_PROPERTY static bool isEngineEditor();
    QV_PROPERTY static void isEngineEditor(bool value);
    QV_PROPERTY static bool isArtEditor();
    QV_PROPERTY static void isArtEditor(bool value);
    QV_PROPERTY static bool isArtEditorP1();
    QV_PROPERTY static void isArtEditorP1(bool value);
    QV_PROPERTY static bool isArtEditorP2();
    QV_PROPERTY static void isArtEditorP2(bool value);
    QV_PROPERTY static bool isArtEditorP3();
    QV_PROPERTY static void isArtEditorP3(bool value);
    QV_PROPERTY static bool isDesignEditor();
    QV_PROPERTY static void isDesignEditor(bool value);
    QV_PROPERTY static bool isDesignEditorP1();
    QV_PROPERTY static void isDesignEditorP1(bool value);
    QV_PROPERTY static bool isDesignEditorP2();
    QV_PROPERTY static void isDesignEditorP2(bool value);
    QV_PROPERTY static bool isDesignEditorP3();
    QV_PROPERTY static void isDesignEditorP3(bool value);

    static void Zero();
    static void SetIsGame();
    static void SetIsEngineEditor();
    static void SetIsArtEditorP1();
    static void SetIsArtEditorP2();
    static void SetIsArtEditorP3();
    static void SetIsDesignEditor();
    static void SetIsDesignEditorP1();
    static void SetIsDesignEditorP2();
    static void SetIsDesignEditorP3();
};

}  // namespace QVGame
