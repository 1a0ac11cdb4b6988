/*
 * Constructors of ReorderableAttribute: each copies its arguments into the fields of the same
 * name, checks none of them, and leaves the remaining fields at their in-class defaults.
 */
#include "effects/cutscene/ReorderableArray.h"

namespace QVGame {

// Leaves add, remove, draggable and sortable true, singleLine and paginate false, and pageSize 0.
ReorderableAttribute::ReorderableAttribute(const std::string& name) : name(name) {}

ReorderableAttribute::ReorderableAttribute(const std::string& name,
                                           const std::string& elementNameProperty)
    : name(name), elementNameProperty(elementNameProperty) {}

// The third string is the icon path here, but the name override in the four-string form. Adding a
// fourth argument to an existing call therefore changes what its third one means.
ReorderableAttribute::ReorderableAttribute(const std::string& name,
                                           const std::string& elementNameProperty,
                                           const std::string& elementIconPath)
    : name(name), elementNameProperty(elementNameProperty), elementIconPath(elementIconPath) {}

ReorderableAttribute::ReorderableAttribute(const std::string& name,
                                           const std::string& elementNameProperty,
                                           const std::string& elementNameOverride,
                                           const std::string& elementIconPath)
    : name(name),
      elementNameProperty(elementNameProperty),
      elementNameOverride(elementNameOverride),
      elementIconPath(elementIconPath) {}

// The last string is again the icon path; the name override stays empty.
ReorderableAttribute::ReorderableAttribute(const std::string& name, bool add, bool remove,
                                           bool draggable, const std::string& elementNameProperty,
                                           const std::string& elementIconPath)
    : name(name),
      add(add),
      remove(remove),
      draggable(draggable),
      elementNameProperty(elementNameProperty),
      elementIconPath(elementIconPath) {}

// The override sits between property and icon, so the icon path moves from sixth to seventh place.
ReorderableAttribute::ReorderableAttribute(const std::string& name, bool add, bool remove,
                                           bool draggable, const std::string& elementNameProperty,
                                           const std::string& elementNameOverride,
                                           const std::string& elementIconPath)
    : name(name),
      add(add),
      remove(remove),
      draggable(draggable),
      elementNameProperty(elementNameProperty),
      elementNameOverride(elementNameOverride),
      elementIconPath(elementIconPath) {}

}  // namespace QVGame
