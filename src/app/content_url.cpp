/*
 * Moves the configuration to another content folder by walking its JSON and replacing the old
 * address at the start of each text value. The edits go to a copy, which becomes the new Config
 * only after both checks have passed.
 */
#include "app/content_url.hpp"

#include "platform/services/url_parts.hpp"

namespace skycar {
namespace {

using nlohmann::json;

// With from as old/ and to as new/, old/a.png becomes new/a.png, while my/old/a.png stays; object
// keys are not touched.
void rebase(json& node, const std::string& from, const std::string& to) {
  if (node.is_structured()) {
    for (auto& child : node) rebase(child, from, to);
  } else if (node.is_string()) {
    const auto& text = node.get_ref<const std::string&>();
    if (text.starts_with(from)) node = to + text.substr(from.size());
  }
}

}  // namespace

bool point_content_at(Config& config, std::string base, Log& log) {
  if (!parse_http_url(base) || has_unsafe_characters(base)) {
    log.error("--content-url ignored: not an http or https address: " + base);
    return false;
  }
  std::string old_base = config.text("content_url");
  if (old_base.empty()) {
    log.error("--content-url ignored: the configuration names no content_url");
    return false;
  }
  if (!base.ends_with('/')) base += '/';
  json document = config.raw();
  rebase(document, old_base, base);
  document["content_url"] = base;
  config = Config(std::move(document));
  log.info("Content from " + base);
  return true;
}

}  // namespace skycar
