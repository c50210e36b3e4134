#include "engine/app/App.h"
#include "scene/demo/DemoScene.h"

int main(int argc, char** argv) {
    return engine::RunApp(argc, argv, demo::DemoHooks());
}
