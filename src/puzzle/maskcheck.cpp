#include "puzzle/maskcheck.h"

#include "platform/scene/object.h"

void maskcheck::onTriggerStay(pf::Object& other) {
  if (other.compareTag("MASk")) gameObject().setTag("Fill");
}

void maskcheck::onTriggerExit(pf::Object& other) {
  // Even if another marker still overlaps: its next step of overlap opens the hole again.
  if (other.compareTag("MASk")) gameObject().setTag("Untagged");
}
