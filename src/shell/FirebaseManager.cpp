/*
 * Registers the component as `ins` when it wakes; the report methods have empty bodies and send
 * nothing.
 */
#include "shell/FirebaseManager.h"

pf::Ref<FirebaseManager> FirebaseManager::ins;

void FirebaseManager::fields(pf::FieldVisitor&) {}
void FirebaseManager::onAwake() { ins = this; }
void FirebaseManager::onStart() {}
void FirebaseManager::levelStartAnalytics() {}
void FirebaseManager::levelCompleteAnalytics() {}
void FirebaseManager::levelFailAnalytics() {}
