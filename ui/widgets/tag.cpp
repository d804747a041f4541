#include "ui/widgets/tag.h"

#include <QObject>
#include <QVariant>

namespace {
constexpr const char* tag_property = "Tag";
}

int tag_of(const QObject* object) {
    return object->property(tag_property).toInt();
}

void set_tag(QObject* object, int tag) {
    object->setProperty(tag_property, tag);
}
