/*
 * Logs a fixed line on each enable and disable.
 */
#include "shell/OnOffTest.h"

#include "platform/engine.h"

void OnOffTest::onEnable() { pf::log().info("ENABLEDDDDD"); }

void OnOffTest::onDisable() { pf::log().info("Disableeeeeed"); }
