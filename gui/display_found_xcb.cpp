#include "gui/display_found.h"

#include <xcb/xcb.h>

#include <cstdlib>
#include <string_view>

namespace vantiro::gui {
namespace {

const std::string kNeedsASession = "; o programa precisa de uma sessão gráfica";

std::string_view Variable(const char* name) {
  const char* value = std::getenv(name);
  return value == nullptr ? std::string_view() : std::string_view(value);
}

// Whether Qt would start on its X11 platform: named alone (as "xcb" or "xcb:options"), or nothing
// named outside a Wayland session.
bool QtChoosesX11() {
  const std::string_view named = Variable("QT_QPA_PLATFORM");
  if (named.empty()) return Variable("XDG_SESSION_TYPE") != "wayland";
  if (named.find(';') != std::string_view::npos) return false;  // a list: Qt tries the next one
  return named.substr(0, named.find(':')) == "xcb";
}

}  // namespace

std::optional<std::string> MissingDisplay() {
  if (!QtChoosesX11()) return std::nullopt;
  const std::string_view display = Variable("DISPLAY");
  if (display.empty()) {
    return "nenhuma tela gráfica encontrada: a variável DISPLAY não está definida" +
           kNeedsASession;
  }
  xcb_connection_t* connection = xcb_connect(nullptr, nullptr);
  const bool connected = xcb_connection_has_error(connection) == 0;
  xcb_disconnect(connection);
  if (connected) return std::nullopt;
  return "nenhuma tela gráfica encontrada: não foi possível conectar ao servidor gráfico "
         "DISPLAY=\"" + std::string(display) + "\"" + kNeedsASession;
}

}  // namespace vantiro::gui
