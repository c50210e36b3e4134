/*
 * Runs the engine with the game's hooks and returns its exit code.
 */
#include "engine/app/App.h"
#include "scene/GameHooks.h"

int main(int argc, char** argv) {
    return engine::RunApp(argc, argv, MakeGameHooks());
}
