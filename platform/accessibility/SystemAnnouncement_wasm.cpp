// SPDX-FileCopyrightText: 2026 The array-exercise developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "SystemAnnouncement.h"

#include <QString>

#include <emscripten/val.h>

#include <string>

namespace platform {
namespace {

constexpr char kRegionId[] = "array-exercise-announcement";

// The page's live region: an element that screen readers speak whenever its text changes,
// without moving the focus. Qt's web platform raises no announcement of its own. The page may
// hold it; otherwise it is added, out of sight.
emscripten::val LiveRegion() {
    const emscripten::val document = emscripten::val::global("document");
    emscripten::val region =
        document.call<emscripten::val>("getElementById", std::string(kRegionId));
    if (region.isNull()) {
        region = document.call<emscripten::val>("createElement", std::string("div"));
        region.set("id", std::string(kRegionId));
        region.call<void>("setAttribute", std::string("role"), std::string("status"));
        region.call<void>("setAttribute", std::string("aria-live"), std::string("polite"));
        // Out of sight by the page's own class: a policy that allows only the page's style
        // sheets blocks a style attribute.
        region.call<void>("setAttribute", std::string("class"), std::string("visually-hidden"));
        document["body"].call<void>("appendChild", region);
    }
    return region;
}

} // namespace

void AnnounceToTheSystem(QWidget& /*window*/, const QString& message) {
    LiveRegion().set("textContent", message.toStdString());
}

} // namespace platform
