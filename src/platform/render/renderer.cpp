/*
 * Draws each view of a frame with one shader program and one instanced batch per unit shape.
 * begin_frame() must come first: it stores the framebuffer size that draw() needs to place
 * viewports and zeroes the stats that the views then add to. For a view, draw() sets the GL state
 * and uniforms, culls and sorts the items into groups, then draws opaque, blended and on-top items
 * in that order. The order matters, because blended items are tested against the depth the opaque
 * ones wrote, and the on-top pass overwrites lighting uniforms.
 */
#include "platform/render/renderer.hpp"

#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

#include "platform/render/frustum.hpp"
#include "platform/render/gl.hpp"
#include "platform/render/gl_program.hpp"
#include "platform/render/shape_batch.hpp"
#include "platform/render/unit_mesh.hpp"

namespace skycar::render {

namespace {

// A mat4 attribute takes four locations and a mat3 takes three, so i_world fills 2 to 5,
// i_normal_matrix fills 6 to 8 and i_colour starts at 9.
constexpr const char* kVertexShader = R"(#version 330 core
layout(location = 0) in vec3 a_position;
layout(location = 1) in vec3 a_normal;
layout(location = 2) in mat4 i_world;
layout(location = 6) in mat3 i_normal_matrix;
layout(location = 9) in vec4 i_colour;
uniform mat4 u_view_projection;
out vec3 v_world_position;
out vec3 v_normal;
out vec4 v_colour;
void main() {
  vec4 world = i_world * vec4(a_position, 1.0);
  v_world_position = world.xyz;
  v_normal = i_normal_matrix * a_normal;
  v_colour = i_colour;
  gl_Position = u_view_projection * world;
}
)";

// The light direction is the way the light travels, hence the minus sign. With a fog range of 10
// to 50, a point at distance 30 gets clear = (50 - 30) / 40 = 0.5, an even mix of its own colour
// and the fog. The 1e-4 floor keeps an empty range from dividing by zero.
constexpr const char* kFragmentShader = R"(#version 330 core
in vec3 v_world_position;
in vec3 v_normal;
in vec4 v_colour;
uniform vec3 u_light_direction;
uniform vec3 u_light_colour;
uniform vec3 u_ambient;
uniform vec3 u_camera_position;
uniform int u_fog_enabled;
uniform vec3 u_fog_colour;
uniform vec2 u_fog_range;
out vec4 frag_colour;
void main() {
  vec3 n = normalize(v_normal);
  float diffuse = max(dot(n, -u_light_direction), 0.0);
  vec3 colour = v_colour.rgb * (u_ambient + u_light_colour * diffuse);
  if (u_fog_enabled != 0) {
    float d = distance(v_world_position, u_camera_position);
    float span = max(u_fog_range.y - u_fog_range.x, 1e-4);
    float clear = clamp((u_fog_range.y - d) / span, 0.0, 1.0);
    colour = mix(u_fog_colour, colour, clear);
  }
  frag_colour = vec4(colour, v_colour.a);
}
)";

// Impl fills its batches in this order and draw_batch() indexes them by the Shape's value, so the
// two orders must agree.
constexpr std::array<Shape, kShapeCount> kShapes = {Shape::Box, Shape::Sphere, Shape::Capsule,
                                                    Shape::Cylinder, Shape::Plane};

// The inverse transpose keeps normals perpendicular to surfaces under uneven scaling: stretching x
// by 2 multiplies a normal's x by 0.5. The result need not have unit length, as the fragment
// shader normalises it.
glm::mat3 normal_matrix(const glm::mat4& world) {
  glm::mat3 m(world);
  float det = glm::determinant(m);
  if (std::abs(det) < 1e-12f) return m;  // flattened to nothing: any normal will do
  return glm::transpose(glm::inverse(m));
}

// Radius of a sphere around each unit shape, indexed by Shape.
constexpr std::array<float, kShapeCount> kBoundingRadius = {0.8661f, 0.5f, 1.1181f, 1.1181f,
                                                            0.7072f};

bool may_see(const Frustum& frustum, const DrawItem& item) {
  float scale =
      std::max({glm::length(glm::vec3(item.world[0])), glm::length(glm::vec3(item.world[1])),
                glm::length(glm::vec3(item.world[2]))});
  return frustum.may_see(glm::vec3(item.world[3]),
                         kBoundingRadius[std::size_t(item.shape)] * scale);
}

ShapeInstance instance_of(const DrawItem& item) {
  return {item.world, normal_matrix(item.world), item.colour};
}

struct Uniforms {
  int view_projection, light_direction, light_colour, ambient, camera_position;
  int fog_enabled, fog_colour, fog_range;

  explicit Uniforms(const GlProgram& p)
      : view_projection(p.uniform("u_view_projection")),
        light_direction(p.uniform("u_light_direction")),
        light_colour(p.uniform("u_light_colour")),
        ambient(p.uniform("u_ambient")),
        camera_position(p.uniform("u_camera_position")),
        fog_enabled(p.uniform("u_fog_enabled")),
        fog_colour(p.uniform("u_fog_colour")),
        fog_range(p.uniform("u_fog_range")) {}
};

}  // namespace

struct Renderer::Impl {
  GlProgram program{kVertexShader, kFragmentShader};
  // Must stay declared after program: members are initialised in declaration order, and this one
  // looks up locations in the linked program.
  Uniforms uniforms{program};
  std::vector<std::unique_ptr<ShapeBatch>> batches;
  // Scratch space kept between frames so drawing does not allocate.
  std::array<std::vector<ShapeInstance>, kShapeCount> opaque;
  // Squared distance from the eye, with a pointer into the caller's DrawList. The pointers are
  // used only within the draw() call that stored them, and sort_items() clears them before
  // refilling.
  std::vector<std::pair<float, const DrawItem*>> blended;
  std::vector<std::pair<float, const DrawItem*>> on_top;
  std::vector<ShapeInstance> run;
  glm::ivec2 framebuffer{0, 0};
  RenderStats stats;

  Impl() {
    for (Shape s : kShapes) batches.push_back(std::make_unique<ShapeBatch>(build_unit_mesh(s)));
  }

  void draw_batch(Shape shape, const std::vector<ShapeInstance>& instances) {
    if (instances.empty()) return;
    ShapeBatch& batch = *batches[std::size_t(shape)];
    batch.draw(instances.data(), instances.size());
    stats.draw_calls += 1;
    stats.instances += instances.size();
    stats.triangles += instances.size() * batch.triangle_count();
  }

  void set_up_view(const View& view) {
    const Viewport& vp = view.viewport;
    // In a framebuffer 720 high, a view at y = 0 with height 360 gets gl_y = 360, the upper half.
    int gl_y = framebuffer.y - vp.y - vp.height;  // GL counts rows from the bottom
    glViewport(vp.x, gl_y, vp.width, vp.height);
    // glClear ignores the viewport but obeys the scissor box, so this keeps one view's clear from
    // wiping its neighbours.
    glEnable(GL_SCISSOR_TEST);
    glScissor(vp.x, gl_y, vp.width, vp.height);
    // With depth writes off, glClear would leave the old depth values in place.
    glDepthMask(GL_TRUE);
    GLbitfield clear = GL_DEPTH_BUFFER_BIT;
    if (view.clear_colour) {
      glm::vec4 c = *view.clear_colour;
      glClearColor(c.x, c.y, c.z, c.w);
      clear |= GL_COLOR_BUFFER_BIT;
    }
    glClear(clear);

    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glEnable(GL_CULL_FACE);
    glCullFace(GL_BACK);
    // The view keeps the world's left-handed axes, so outward faces arrive clockwise.
    glFrontFace(GL_CW);
    glDisable(GL_BLEND);
  }

  void set_uniforms(const View& view, const glm::mat4& view_projection) {
    const Camera& cam = view.camera;
    program.use();
    program.set(uniforms.view_projection, view_projection);
    // Normalising a zero vector would give NaNs, so a light without a direction shines straight
    // down.
    glm::vec3 dir = view.light.direction;
    program.set(uniforms.light_direction,
                glm::length(dir) > 0.f ? glm::normalize(dir) : glm::vec3(0, -1, 0));
    program.set(uniforms.light_colour, view.light.colour);
    program.set(uniforms.ambient, view.light.ambient);
    program.set(uniforms.camera_position, cam.position);
    program.set(uniforms.fog_enabled, view.fog.enabled ? 1 : 0);
    program.set(uniforms.fog_colour, view.fog.colour);
    program.set(uniforms.fog_range, glm::vec2(view.fog.start, view.fog.end));
  }

  // Items go to the first group that fits: culled, on top, opaque at alpha 1 or more, then
  // blended. An item that is not on top and has alpha 0 or less is dropped without counting as
  // culled. Distances stay squared, which gives the same order without a square root.
  void sort_items(const DrawList& list, glm::vec3 eye, const Frustum& frustum) {
    for (auto& v : opaque) v.clear();
    blended.clear();
    on_top.clear();
    for (const DrawItem& item : list.items) {
      if (!may_see(frustum, item)) {
        stats.culled += 1;
      } else if (item.on_top) {
        glm::vec3 centre(item.world[3]);
        on_top.emplace_back(glm::dot(centre - eye, centre - eye), &item);
      } else if (item.colour.w >= 1.f) {
        opaque[std::size_t(item.shape)].push_back(instance_of(item));
      } else if (item.colour.w > 0.f) {
        glm::vec3 centre(item.world[3]);
        float d = glm::dot(centre - eye, centre - eye);
        blended.emplace_back(d, &item);
      }
    }
    // Near to far lets the depth test reject hidden pixels before they are shaded.
    for (auto& v : opaque) {
      std::sort(v.begin(), v.end(), [&](const ShapeInstance& a, const ShapeInstance& b) {
        glm::vec3 da = glm::vec3(a.world[3]) - eye, db = glm::vec3(b.world[3]) - eye;
        return glm::dot(da, da) < glm::dot(db, db);
      });
    }
    // Blending needs the far item drawn before the near one. The stable sort keeps list order
    // between items at equal distance, so they do not swap from frame to frame.
    auto far_first = [](const auto& a, const auto& b) { return a.first > b.first; };
    std::stable_sort(blended.begin(), blended.end(), far_first);
    std::stable_sort(on_top.begin(), on_top.end(), far_first);
  }

  // Far to near, one call per run of the same shape.
  void draw_blended(const std::vector<std::pair<float, const DrawItem*>>& items) {
    if (items.empty()) return;
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    // Depth testing goes on but writing stops, so a blended item never hides another one drawn
    // after it.
    glDepthMask(GL_FALSE);
    std::size_t i = 0;
    while (i < items.size()) {
      // Only neighbours are merged, which preserves the distance order: box, box, sphere, box
      // makes three calls, not two.
      Shape shape = items[i].second->shape;
      run.clear();
      for (; i < items.size() && items[i].second->shape == shape; ++i) {
        run.push_back(instance_of(*items[i].second));
      }
      draw_batch(shape, run);
    }
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
  }

  // Over the finished scene in flat colour: nothing hides it and the fog never greys it.
  void draw_on_top() {
    if (on_top.empty()) return;
    // No light and full ambient make the shader output the item's own colour. These values stay
    // set afterwards; the next view's set_uniforms() replaces them.
    program.set(uniforms.light_colour, glm::vec3(0.f));
    program.set(uniforms.ambient, glm::vec3(1.f));
    program.set(uniforms.fog_enabled, 0);
    glDisable(GL_DEPTH_TEST);
    draw_blended(on_top);
    glEnable(GL_DEPTH_TEST);
  }
};

Renderer::Renderer() : impl_(std::make_unique<Impl>()) {}
Renderer::~Renderer() = default;

void Renderer::begin_frame(glm::ivec2 framebuffer_size, glm::vec4 clear_colour) {
  impl_->framebuffer = framebuffer_size;
  impl_->stats = {};
  glDisable(GL_SCISSOR_TEST);
  glViewport(0, 0, framebuffer_size.x, framebuffer_size.y);
  glDepthMask(GL_TRUE);
  glClearColor(clear_colour.x, clear_colour.y, clear_colour.z, clear_colour.w);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
}

void Renderer::draw(const DrawList& list, const View& view) {
  // An empty viewport skips everything, including the view's clear and its stats.
  if (view.viewport.width <= 0 || view.viewport.height <= 0) return;
  const Camera& cam = view.camera;
  glm::mat4 view_projection = projection_matrix(cam, view.viewport.aspect()) * view_matrix(cam);
  impl_->set_up_view(view);
  impl_->set_uniforms(view, view_projection);
  impl_->sort_items(list, cam.position, Frustum(view_projection));
  for (Shape s : kShapes) impl_->draw_batch(s, impl_->opaque[std::size_t(s)]);
  impl_->draw_blended(impl_->blended);
  impl_->draw_on_top();
  // The scissor test would also clip later clears and framebuffer copies, so it must not outlive
  // the view.
  glDisable(GL_SCISSOR_TEST);
}

void Renderer::finish() const {
  glFinish();
}

const RenderStats& Renderer::stats() const {
  return impl_->stats;
}

}  // namespace skycar::render
