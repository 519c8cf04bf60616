#pragma once

#include <utility>

namespace velmora {

// Stores a property's new value and emits its NOTIFY signal, only when the value changed, so a
// binding re-evaluates only when what it reads is different.
template<class Object, class Value, class Input>
bool assignAndNotify(Object *object, Value &member, Input &&value, void (Object::*changed)())
{
    if (member == value)
        return false;
    member = std::forward<Input>(value);
    Q_EMIT(object->*changed)();
    return true;
}

} // namespace velmora
