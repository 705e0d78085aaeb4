#pragma once

#include "engine/core/Component.h"

class FactoryView;
namespace engine {
class Rigidbody;
}

// A product lying on the pile at the collection point: dropped with a push along the path, it tumbles and
// settles under physics until the coins are collected.
class EndProductView : public engine::Component {
public:
    engine::Rigidbody* m_rig = nullptr;
    FactoryView* factoryView = nullptr;
    float speed = 5.0f;

    void Init(FactoryView* _factoryView);
    void Rotate();
    void Recycle();
};
