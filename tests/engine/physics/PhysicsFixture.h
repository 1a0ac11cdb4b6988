/*
 * Gives physics tests an empty world, helpers that build a ground and a ball, and a component that
 * records callbacks. A test places nodes, attaches Recorders, advances the world with Frames and
 * then reads the logs. World, Physics2D and Time are shared by the whole process, so the same
 * reset runs before and after a test, and a changed gravity or simulation mode doesn't leak into
 * the next.
 */
#pragma once
// A clean 2D world for each test, a node maker and a component that writes down what it hears.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "physics/BoxCollider2D.h"
#include "physics/CircleCollider2D.h"
#include "physics/Collision2D.h"
#include "physics/Physics2D.h"
#include "physics/Rigidbody2D.h"
#include "scene/Node.h"
#include "scene/Time.h"
#include "scene/Transform.h"
#include "scene/World.h"

namespace qvtest {

using namespace Engine;

struct Recorder : Component {
    std::vector<std::string> log;
    int stays = 0;
    std::vector<Collision2D> seen;
    std::function<void(const Collision2D&)> onEnter;
    // A collider destroyed before its exit is delivered arrives as null, hence "none".
    static std::string NameOf(Collider2D* c) { return c ? c->node()->name() : "none"; }
    void OnCollisionEnter2D(const Collision2D& c) override {
        log.push_back("enter " + NameOf(c.collider.Get()));
        // Kept as a copy, so tests can read it once the step is over.
        seen.push_back(c);
        // Runs last, so the entry stands even if the hook throws or destroys a node.
        if (onEnter) onEnter(c);
    }
    void OnCollisionStay2D(const Collision2D&) override { ++stays; }
    void OnCollisionExit2D(const Collision2D& c) override {
        log.push_back("exit " + NameOf(c.collider.Get()));
    }
    void OnTriggerEnter2D(Collider2D* o) override { log.push_back("trigger enter " + NameOf(o)); }
    void OnTriggerStay2D(Collider2D*) override { ++stays; }
    void OnTriggerExit2D(Collider2D* o) override { log.push_back("trigger exit " + NameOf(o)); }
};

class Physics : public testing::Test {
protected:
    void SetUp() override { Reset(); }
    void TearDown() override { Reset(); }
    static void Reset() {
        World::Get().Clear();
        Physics2D::Simulate(0.001f);  // lets go of contacts ended by the clear
        Physics2D::gravity(Vector2(0, -9.81f));
        Physics2D::autoSimulation(true);
        Time::Reset();
    }
    static Node* At(const char* name, float x, float y) {
        auto* n = new Node(name);
        n->transform()->position(Vector3(x, y, 0));
        return n;
    }
    // A static box of the given size and a dynamic ball of radius 0.5 above it.
    static BoxCollider2D* Ground(float width = 10) {
        auto* box = At("ground", 0, 0)->AddComponent<BoxCollider2D>();
        box->size(Vector2(width, 1));
        return box;
    }
    static Rigidbody2D* Ball(float x, float y) {
        Node* n = At("ball", x, y);
        auto* rb = n->AddComponent<Rigidbody2D>();
        n->AddComponent<CircleCollider2D>();
        return rb;
    }
    static void Frames(int n) {
        // Fifty frames make one second.
        for (int i = 0; i < n; ++i) World::Get().Frame(1.f / 50);
    }
};

}  // namespace qvtest
