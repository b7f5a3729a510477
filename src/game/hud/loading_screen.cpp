/*
 * Loads the save's next scene in the background, falling back to MainMenu if that scene does not
 * exist and to ErrorMenu if MainMenu does not either.
 */
#include "game/hud/loading_screen.hpp"

#include "engine/content/description.hpp"
#include "engine/scene/scenes.hpp"
#include "game/save/hx_save_manager.hpp"

namespace headlong {

REGISTER_CLASS(LoadingScreen, Component);

void LoadingScreen::Begin() {
    sceneToLoad = HXSaveManager::currentSave->nextScene;
    if (!Scenes::Exists(sceneToLoad)) sceneToLoad = "MainMenu";
    LoadAsyncScene();
}

void LoadingScreen::LoadAsyncScene() const {
    Scenes::LoadInBackground(Scenes::Exists(sceneToLoad) ? sceneToLoad : "ErrorMenu");
}

}  // namespace headlong
