#include "game/GameCanvas.h"

// Stand-in until the level objects are built: no hints.
void GameCanvas::paintHandHints(
    const javax::microedition::lcdui::GraphicsPtr&, std::int32_t, std::int32_t, const qcl::util::DVectorPtr&)
{
}
