/*
 * Ties a view to a scene and camera of its own, ready to render.
 */
#pragma once

#include <filament/Camera.h>
#include <filament/Scene.h>
#include <filament/View.h>

#include "engine/render/filament/handle.h"

namespace kelvara::engine::gpu {

/// A Filament view with its own scene and camera.
struct stage {
  explicit stage(filament::Engine& engine)
      : camera_entity{engine},
        camera{*engine.createCamera(camera_entity)},
        scene{own(engine, engine.createScene())},
        view{own(engine, engine.createView())} {
    view->setCamera(&camera);
    view->setScene(scene.get());
    view->setScreenSpaceRefractionEnabled(false);
  }

  // Members are built in the order of their declaration, so the entity has to stand above the
  // camera that is created on it.
  entity camera_entity;
  filament::Camera& camera;
  handle<filament::Scene> scene;
  handle<filament::View> view;
};

}  // namespace kelvara::engine::gpu
