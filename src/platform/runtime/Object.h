#pragma once
// Common base of the framework's reference-counted classes. A Variant can hold
// any shared object, but only classes derived from Object can be read back
// through one of their base classes (Variant::ObjectValue<Base>()).
class Object {
public:
    virtual ~Object() = default;
};
