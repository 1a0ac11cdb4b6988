/*
 * Answers for the points of a collision record from its own vector, so a record without points
 * counts zero and GetContact then refuses every index.
 */
#include "physics/Collision2D.h"

#include <string>

#include "base/Error.h"

namespace Engine {

int Collision2D::contactCount() const {
    return int(contacts.size());
}

ContactPoint2D Collision2D::GetContact(int index) const {
    if (index < 0 || index >= int(contacts.size()))
        throw ArgumentError("GetContact: index " + std::to_string(index) + " out of range");
    return contacts[size_t(index)];
}

std::vector<ContactPoint2D> Collision2D::GetContacts() const {
    return contacts;
}

}  // namespace Engine
