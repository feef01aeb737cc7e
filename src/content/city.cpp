#include "content/city.hpp"

#include <random>
#include <vector>

#include "content/assets.hpp"
#include "platform/core/engine.hpp"
#include "platform/physics/collider.hpp"
#include "platform/world/shape.hpp"

namespace skycar::content {

namespace {

using nlohmann::json;

struct Span {
  float lo, hi;
  float mid() const { return (lo + hi) * 0.5f; }
  float size() const { return hi - lo; }
};

// The strips between the road lines (and the ground's edges) where buildings stand.
std::vector<Span> block_spans(const json& city) {
  float half = city["ground"]["size"].get<float>() * 0.5f;
  float road = city["roads"]["width"].get<float>() * 0.5f;
  std::vector<float> lines = city["roads"]["lines"].get<std::vector<float>>();
  std::vector<Span> spans;
  float start = -half;
  for (float line : lines) {
    spans.push_back({start, line - road});
    start = line + road;
  }
  spans.push_back({start, half});
  return spans;
}

GameObject& solid_box(GameObject& parent, std::string name, Vec3 centre, Vec3 size, Vec4 colour) {
  GameObject& o = parent.world().create_object(std::move(name), &parent);
  o.transform().set_position(centre);
  o.add_component<BoxCollider>().set_size(size);
  o.add_component<ShapeRenderer>(Primitive::Box, size, colour);
  return o;
}

void build_ground(GameObject& root, const json& city) {
  float size = city["ground"]["size"].get<float>();
  GameObject& ground = solid_box(root, "Ground", {0.f, -0.5f, 0.f}, {size, 1.f, size},
                                 colour_of(city["ground"]["color"]));
  ground.set_tag("Ground");
  const json& roads = city["roads"];
  float width = roads["width"].get<float>();
  Vec4 asphalt = colour_of(roads["color"]), stripe = colour_of(roads["stripe_color"]);
  for (float line : roads["lines"].get<std::vector<float>>()) {
    for (bool along_x : {true, false}) {
      GameObject& r = root.world().create_object("Road", &root);
      r.transform().set_position(along_x ? Vec3{0.f, 0.02f, line} : Vec3{line, 0.02f, 0.f});
      Vec3 extent = along_x ? Vec3{size, 1.f, width} : Vec3{width, 1.f, size};
      r.add_component<ShapeRenderer>(Primitive::Plane, extent, asphalt);
      Vec3 mark = along_x ? Vec3{size, 1.f, 0.4f} : Vec3{0.4f, 1.f, size};
      r.add_component<ShapeRenderer>(Primitive::Plane, mark, stripe, Vec3{0.f, 0.01f, 0.f});
    }
  }
}

void build_landmark(GameObject& root, const json& mark) {
  Vec3 pos = vec3_of(mark["position"]), size = vec3_of(mark["size"]);
  std::string name = mark["name"].get<std::string>();
  GameObject& o =
      solid_box(root, name, pos + Vec3{0.f, size.y * 0.5f, 0.f}, size, colour_of(mark["color"]));
  if (mark.contains("roof_pad")) {
    Vec3 pad = vec3_of(mark["roof_pad"]["size"]);
    solid_box(o, name + "Roof", pos + Vec3{0.f, size.y + pad.y * 0.5f, 0.f}, pad,
              colour_of(mark["roof_pad"]["color"]));
  }
  GameObject& spot = root.world().create_object(name + "Parking", &o);
  spot.transform().set_position(vec3_of(mark["parking"]));
}

bool holds_landmark(const json& city, Span x, Span z) {
  for (const json& mark : city["landmarks"]) {
    Vec3 p = vec3_of(mark["position"]);
    if (p.x > x.lo && p.x < x.hi && p.z > z.lo && p.z < z.hi) return true;
  }
  return false;
}

// Splits a block into a row of buildings of random heights.
void build_block(GameObject& root, const json& blocks, Span x, Span z, std::mt19937& rng) {
  float margin = blocks["margin"].get<float>();
  auto counts = blocks["buildings"].get<std::vector<int>>();
  auto heights = blocks["height"].get<std::vector<float>>();
  const json& colours = blocks["colors"];
  int n = std::uniform_int_distribution<int>(counts[0], counts[1])(rng);
  bool split_x = x.size() >= z.size();
  Span along = split_x ? x : z;
  float step = along.size() / static_cast<float>(n);
  for (int i = 0; i < n; ++i) {
    float lo = along.lo + step * static_cast<float>(i) + margin * 0.5f;
    float hi = lo + step - margin;
    float h = std::uniform_real_distribution<float>(heights[0], heights[1])(rng);
    Vec4 colour =
        colour_of(colours[std::uniform_int_distribution<std::size_t>(0, colours.size() - 1)(rng)]);
    Span sx = split_x ? Span{lo, hi} : Span{x.lo + margin, x.hi - margin};
    Span sz = split_x ? Span{z.lo + margin, z.hi - margin} : Span{lo, hi};
    if (sx.size() < 2.f || sz.size() < 2.f) continue;
    solid_box(root, "Building", {sx.mid(), h * 0.5f, sz.mid()}, {sx.size(), h, sz.size()}, colour);
  }
}

void build_props(GameObject& root, const json& city) {
  const json& props = city["props"];
  float half = city["ground"]["size"].get<float>() * 0.5f;
  float spacing = props["spacing"].get<float>(), side = props["side_offset"].get<float>();
  const json& kinds = props["kinds"];
  std::size_t k = 0;
  for (float line : city["roads"]["lines"].get<std::vector<float>>()) {
    for (float t = -half + spacing; t < half - spacing; t += spacing) {
      const json& kind = kinds[k++ % kinds.size()];
      Vec3 size = vec3_of(kind["size"]);
      Vec3 at{t, size.y * 0.5f, line + side};
      GameObject& prop = root.world().create_object(kind["name"].get<std::string>(), &root);
      prop.set_tag("RigidBodyCollider");
      prop.transform().set_position(at);
      prop.add_component<BoxCollider>().set_size(size);
      Primitive shape = kind["shape"] == "Cylinder" ? Primitive::Cylinder : Primitive::Box;
      Vec3 drawn = shape == Primitive::Cylinder ? Vec3{size.x, size.y * 0.5f, size.z} : size;
      prop.add_component<ShapeRenderer>(shape, drawn, colour_of(kind["color"]));
    }
  }
}

}  // namespace

Template city_template(const json& city) {
  return {"City", [city](GameObject& root) {
            build_ground(root, city);
            for (const json& mark : city["landmarks"]) build_landmark(root, mark);
            std::mt19937 rng(city["blocks"]["seed"].get<std::uint32_t>());
            auto spans = block_spans(city);
            for (Span x : spans)
              for (Span z : spans)
                if (!holds_landmark(city, x, z)) build_block(root, city["blocks"], x, z, rng);
            build_props(root, city);
          }};
}

Vec3 landmark_parking(const json& city, std::string_view landmark) {
  for (const json& mark : city["landmarks"])
    if (mark["name"] == landmark) return vec3_of(mark["parking"]);
  throw AssetError("the city has no landmark named " + std::string(landmark));
}

}  // namespace skycar::content
