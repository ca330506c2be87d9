/*
 * Teaches the template system which XML elements build which scene components. Each factory adds
 * its component to the node being built and copies the attributes into it. Template::Instantiate
 * holds a DeferHooks meanwhile, so OnCreate sees these values although Add comes first. Call this
 * before the first template is instantiated; a second call just replaces the factories.
 */
#include "platform/scene/camera_rig.h"
#include "platform/scene/collider.h"
#include "platform/scene/template.h"

namespace kestrune::scene {

void RegisterSceneComponents() {
  RegisterComponent("camera", [](Node& node, const Attributes& a) {
    auto& c = node.Add<Camera>();
    std::string lens = a.String("lens", "perspective");
    // Checked when a node is built, not when the XML is parsed.
    if (lens != "perspective" && lens != "orthographic") a.Fail("expected lens perspective or orthographic");
    c.lens = lens == "orthographic" ? Camera::Lens::Orthographic : Camera::Lens::Perspective;
    c.fov_y = a.Float("fov", c.fov_y);
    c.ortho_size = a.Float("size", c.ortho_size);
    c.near_plane = a.Float("near", c.near_plane);
    c.far_plane = a.Float("far", c.far_plane);
  });
  RegisterComponent("box-collider", [](Node& node, const Attributes& a) {
    auto& c = node.Add<BoxCollider>();
    // The field's own default is the fallback, so a missing attribute leaves the component as
    // constructed.
    c.center = a.Vec3("center", c.center);
    c.size = a.Vec3("size", c.size);
  });
  RegisterComponent("sphere-collider", [](Node& node, const Attributes& a) {
    auto& c = node.Add<SphereCollider>();
    c.center = a.Vec3("center", c.center);
    c.radius = a.Float("radius", c.radius);
  });
  RegisterComponent("capsule-collider", [](Node& node, const Attributes& a) {
    auto& c = node.Add<CapsuleCollider>();
    c.center = a.Vec3("center", c.center);
    c.radius = a.Float("radius", c.radius);
    c.height = a.Float("height", c.height);
  });
  RegisterComponent("virtual-camera", [](Node& node, const Attributes& a) {
    auto& c = node.Add<VirtualCamera>();
    c.priority = a.Int("priority", c.priority);
    c.follow_offset = a.Vec3("offset", c.follow_offset);
    c.fov_y = a.Float("fov", c.fov_y);
  });
  RegisterComponent("camera-rig", [](Node& node, const Attributes& a) {
    node.Add<CameraRig>().default_blend.seconds = a.Float("blend", 1);
  });
}

}  // namespace kestrune::scene
