// AnimatorController::FromJson: the controller's data form (documented in the header).
#include <fmt/format.h>

#include <nlohmann/json.hpp>

#include "engine/anim/AnimatorController.h"
#include "engine/core/Log.h"

namespace engine {
namespace {

using Json = nlohmann::json;

// Fills a controller from one JSON document, section by section. A mistake goes through Fail,
// which logs it and sets a flag, and the section methods then mostly skip just the faulty element
// and go on, so one run reports as many mistakes as it can. What has been built by then may be
// incomplete; FromJson drops it when the flag is set.
class Parser {
public:
    explicit Parser(std::string where) : m_where(std::move(where)) {}

    bool failed() const { return m_failed; }

    void Fail(std::string_view place, std::string_view message) {
        m_failed = true;
        Log::Error("{}: {}: {}", m_where, place, message);
    }

    // The member as the wanted kind, or nullptr (an error when it is present but of another kind).
    const Json* Member(const Json& object, const char* key, std::string_view place, Json::value_t kind,
                       std::string_view expected) {
        auto it = object.find(key);
        if (it == object.end()) return nullptr;
        // number_float stands for any number here: the library gives a literal such as 1 an
        // integer type, so comparing types alone would reject "speed": 1.
        const bool ok = kind == Json::value_t::number_float ? it->is_number() : it->type() == kind;
        if (!ok) {
            Fail(fmt::format("{}.{}", place, key), fmt::format("expected {}", expected));
            // Callers read nullptr as absent and keep their default; the flag set by Fail still
            // rejects the document.
            return nullptr;
        }
        // Points into the caller's JSON, so it must not outlive it.
        return &*it;
    }
    const Json* String(const Json& o, const char* key, std::string_view place) {
        return Member(o, key, place, Json::value_t::string, "a string");
    }
    const Json* Number(const Json& o, const char* key, std::string_view place) {
        return Member(o, key, place, Json::value_t::number_float, "a number");
    }
    const Json* Bool(const Json& o, const char* key, std::string_view place) {
        return Member(o, key, place, Json::value_t::boolean, "true or false");
    }
    const Json* Array(const Json& o, const char* key, std::string_view place) {
        return Member(o, key, place, Json::value_t::array, "an array");
    }

    void Parameters(const Json& json, AnimatorController& out) {
        const Json* list = Array(json, "parameters", "controller");
        if (list == nullptr) return;
        for (size_t i = 0; i < list->size(); ++i) {
            const std::string place = fmt::format("parameters[{}]", i);
            const Json& p = (*list)[i];
            if (!p.is_object()) {
                Fail(place, "expected an object");
                continue;
            }
            // String says nothing about an absent member, so presence is tested here; a nullptr
            // below then means a member of the wrong kind, already reported.
            if (!p.contains("name") || !p.contains("type")) {
                Fail(place, "needs \"name\" and \"type\"");
                continue;
            }
            const Json* name = String(p, "name", place);
            const Json* type = String(p, "type", place);
            if (name == nullptr || type == nullptr) continue;
            const std::string& typeText = type->get_ref<const std::string&>();
            if (typeText != "trigger" && typeText != "bool") {
                Fail(place + ".type", fmt::format("unknown type '{}' (trigger or bool)", typeText));
                continue;
            }
            // FindParameter ignores the type, so a trigger and a bool cannot share a name.
            if (out.FindParameter(name->get_ref<const std::string&>()) >= 0) {
                Fail(place, fmt::format("parameter '{}' twice", name->get_ref<const std::string&>()));
                continue;
            }
            bool value = false;
            // A trigger may give a default too: its kind is checked, but AddParameter drops the
            // value.
            if (const Json* d = Bool(p, "default", place)) value = d->get<bool>();
            out.AddParameter(name->get<std::string>(),
                             typeText == "trigger" ? ParameterType::Trigger : ParameterType::Bool, value);
        }
    }

    // Appends the keys in list order and stops at the first bad one, returning false with the
    // earlier keys still in `out`; Clip then leaves out the whole curve. A boolean value becomes 1
    // or 0, so [0.3, true] gives time 0.3 and value 1.
    bool Keys(const Json& list, const std::string& place, std::vector<Keyframe>& out) {
        for (size_t i = 0; i < list.size(); ++i) {
            const Json& k = list[i];
            Keyframe key;
            // The size is tested before the elements are read, and contains() before the members
            // below, because operator[] on a const JSON value requires that the element exists.
            if (k.is_array() && k.size() == 2 && k[0].is_number() &&
                (k[1].is_number() || k[1].is_boolean())) {
                key.time = k[0].get<float>();
                key.value = k[1].is_boolean() ? (k[1].get<bool>() ? 1.0f : 0.0f) : k[1].get<float>();
            } else if (k.is_object() && k.contains("time") && k["time"].is_number() && k.contains("value") &&
                       (k["value"].is_number() || k["value"].is_boolean())) {
                key.time = k["time"].get<float>();
                key.value = k["value"].is_boolean() ? (k["value"].get<bool>() ? 1.0f : 0.0f)
                                                    : k["value"].get<float>();
            } else {
                Fail(fmt::format("{}[{}]", place, i),
                     "expected [time, value] or {\"time\": t, \"value\": v}");
                return false;
            }
            out.push_back(key);
        }
        return true;
    }

    // Returns a clip even after a mistake, without the parts that were wrong. The callers can
    // therefore still add it, and a state that names it causes no second error.
    AnimationClip Clip(const Json& json, std::string name, const std::string& place) {
        AnimationClip clip(std::move(name));
        if (!json.is_object()) {
            Fail(place, "expected a clip object");
            return clip;
        }
        if (const Json* length = Number(json, "length", place)) {
            if (length->get<float>() < 0.0f) {
                Fail(place + ".length", "must not be negative");
            } else {
                clip.SetLength(length->get<float>());
            }
        }
        const Json* curves = Array(json, "curves", place);
        if (curves == nullptr) return clip;
        for (size_t i = 0; i < curves->size(); ++i) {
            const std::string at = fmt::format("{}.curves[{}]", place, i);
            const Json& c = (*curves)[i];
            if (!c.is_object()) {
                Fail(at, "expected an object");
                continue;
            }
            std::string path;
            if (const Json* p = String(c, "path", at)) path = p->get<std::string>();
            const Json* property = String(c, "property", at);
            ClipProperty which{};
            if (property == nullptr || !ParseClipProperty(property->get_ref<const std::string&>(), which)) {
                Fail(at + ".property",
                     fmt::format("unknown property '{}' (localPosition.x/y/z, localEulerAngles.x/y/z, "
                                 "localScale.x/y/z or active)",
                                 property ? property->get<std::string>() : std::string()));
                continue;
            }
            const Json* keys = Array(c, "keys", at);
            std::vector<Keyframe> frames;
            if (keys == nullptr || keys->empty()) {
                Fail(at + ".keys", "needs at least one key");
                continue;
            }
            if (!Keys(*keys, at + ".keys", frames)) continue;
            bool stepped = false;
            if (const Json* s = Bool(c, "stepped", at)) stepped = s->get<bool>();
            clip.AddCurve(std::move(path), which, AnimationCurve(std::move(frames), stepped));
        }
        return clip;
    }

    void Clips(const Json& json, AnimatorController& out) {
        const Json* clips = Member(json, "clips", "controller", Json::value_t::object, "an object of clips");
        if (clips == nullptr) return;
        // nlohmann::json keeps an object's members sorted by name, so clip indices follow the
        // names, not the order in the text: "work" written before "arm" still gets index 1 and
        // "arm" 0.
        for (const auto& [name, clip] : clips->items())
            out.AddClip(Clip(clip, name, "clips." + name));
    }

    void States(const Json& json, AnimatorController& out) {
        const Json* list = Array(json, "states", "controller");
        // Parameters, clips and transitions may be absent, but the default index 0 needs a state
        // behind it.
        if (list == nullptr || list->empty()) {
            Fail("states", "a controller needs at least one state");
            return;
        }
        for (size_t i = 0; i < list->size(); ++i) {
            const std::string place = fmt::format("states[{}]", i);
            const Json& s = (*list)[i];
            if (!s.is_object()) {
                Fail(place, "expected an object");
                continue;
            }
            AnimatorState state;
            const Json* name = String(s, "name", place);
            if (name == nullptr || name->get_ref<const std::string&>().empty()) {
                Fail(place + ".name", "every state needs a name");
                continue;
            }
            state.name = name->get<std::string>();
            // Transitions tests for "Any" before it looks up a name, so a state called that could
            // not be the source of a transition.
            if (state.name == "Any") {
                Fail(place + ".name", "'Any' stands for any state in transitions");
                continue;
            }
            if (out.FindState(state.name) >= 0) {
                Fail(place + ".name", fmt::format("state '{}' twice", state.name));
                continue;
            }
            if (auto clip = s.find("clip"); clip != s.end()) {
                if (clip->is_string()) {
                    state.clip = out.FindClip(clip->get_ref<const std::string&>());
                    if (state.clip < 0)
                        Fail(place + ".clip", fmt::format("unknown clip '{}'", clip->get<std::string>()));
                } else {
                    // Whatever is not a string is read as an inline clip, and Clip reports it when
                    // it is not an object. The clip joins the shared list under the state's name,
                    // so a state further down can name it: after "Pop" with an inline clip,
                    // "clip": "Pop" finds one. If "clips" already holds that name, the lookup
                    // finds the earlier clip.
                    state.clip = out.AddClip(Clip(*clip, state.name, place + ".clip"));
                }
            }
            if (const Json* speed = Number(s, "speed", place)) state.speed = speed->get<float>();
            if (const Json* loop = Bool(s, "loop", place)) state.loop = loop->get<bool>();
            out.AddState(std::move(state));
        }
        // Looked up after the loop so that it may name a state at any position. Without it the
        // index stays 0, the first state.
        if (const Json* def = String(json, "defaultState", "controller")) {
            const int index = out.FindState(def->get_ref<const std::string&>());
            if (index < 0) {
                Fail("defaultState", fmt::format("unknown state '{}'", def->get<std::string>()));
            } else {
                out.SetDefaultState(index);
            }
        }
    }

    // Adds one condition to `out`, or reports why not and leaves it unchanged.
    void Condition(const Json& c, const std::string& place, const AnimatorController& controller,
                   AnimatorTransition& out) {
        TransitionCondition condition;
        const bool isTrigger = c.is_object() && c.contains("trigger");
        const bool isBool = c.is_object() && c.contains("bool");
        // Equal means neither key (false and false, also for a value that is no object) or both
        // (true and true); exactly one is allowed.
        if (isTrigger == isBool) {
            Fail(place, "expected {\"trigger\": name} or {\"bool\": name, \"value\": true|false}");
            return;
        }
        const Json* name = String(c, isTrigger ? "trigger" : "bool", place);
        if (name == nullptr) return;
        condition.parameter = controller.FindParameter(name->get_ref<const std::string&>());
        const ParameterType wanted = isTrigger ? ParameterType::Trigger : ParameterType::Bool;
        // The index is tested before it is used. The type must match too: {"bool": "Create"} fails
        // when Create is a trigger.
        if (condition.parameter < 0 ||
            controller.parameters()[static_cast<size_t>(condition.parameter)].type != wanted) {
            Fail(place, fmt::format("no {} parameter '{}'", isTrigger ? "trigger" : "bool",
                                    name->get<std::string>()));
            return;
        }
        if (isBool) {
            // An absent value leaves true, so {"bool": "SpeedUp"} waits for SpeedUp to be true;
            // for a trigger a value is not read.
            if (const Json* value = Bool(c, "value", place)) condition.value = value->get<bool>();
        }
        out.conditions.push_back(condition);
    }

    // Keeps the order of the list, because it decides which transition is tried first.
    void Transitions(const Json& json, AnimatorController& out) {
        const Json* list = Array(json, "transitions", "controller");
        if (list == nullptr) return;
        for (size_t i = 0; i < list->size(); ++i) {
            const std::string place = fmt::format("transitions[{}]", i);
            const Json& t = (*list)[i];
            if (!t.is_object()) {
                Fail(place, "expected an object");
                continue;
            }
            AnimatorTransition transition;
            if (!t.contains("from") || !t.contains("to")) {
                Fail(place, "needs \"from\" (a state or \"Any\") and \"to\"");
                continue;
            }
            const Json* from = String(t, "from", place);
            const Json* to = String(t, "to", place);
            if (from == nullptr || to == nullptr) continue;
            if (from->get_ref<const std::string&>() != "Any") {
                // An unknown name gives -1, which is also kAnyState; without the error below, a
                // misspelt source would turn into a transition from any state.
                transition.from = out.FindState(from->get_ref<const std::string&>());
                if (transition.from < 0)
                    Fail(place + ".from", fmt::format("unknown state '{}'", from->get<std::string>()));
            }
            // No state can be called "Any", so "Any" as a target is reported as unknown.
            transition.to = out.FindState(to->get_ref<const std::string&>());
            if (transition.to < 0)
                Fail(place + ".to", fmt::format("unknown state '{}'", to->get<std::string>()));
            const Json* conditions = Array(t, "conditions", place);
            if (conditions != nullptr) {
                for (size_t c = 0; c < conditions->size(); ++c)
                    Condition((*conditions)[c], fmt::format("{}.conditions[{}]", place, c), out, transition);
            }
            // Giving the member switches the exit time on, whatever its value, so 0 counts as one.
            if (const Json* exit = Number(t, "exitTime", place)) {
                transition.hasExitTime = true;
                transition.exitTime = exit->get<float>();
            }
            if (const Json* self = Bool(t, "canTransitionToSelf", place))
                transition.canTransitionToSelf = self->get<bool>();
            // Conditions that were given but wrong have been reported already.
            if ((conditions == nullptr || conditions->empty()) && !transition.hasExitTime) {
                // An empty list counts as no conditions. Such a transition would have nothing to
                // wait for.
                Fail(place, "needs conditions or an exit time");
                continue;
            }
            out.AddTransition(std::move(transition));
        }
    }

private:
    std::string m_where;
    bool m_failed = false;
};

}  // namespace

std::unique_ptr<AnimatorController> AnimatorController::FromJson(const nlohmann::json& json,
                                                                 std::string where) {
    Parser parser(std::move(where));
    if (!json.is_object()) {
        parser.Fail("controller", "expected an object");
        return nullptr;
    }
    auto controller = std::make_unique<AnimatorController>();
    // Order matters: states look up clips, and transitions look up states and parameters, all by
    // name in what has been added so far.
    parser.Parameters(json, *controller);
    parser.Clips(json, *controller);
    parser.States(json, *controller);
    parser.Transitions(json, *controller);
    // Tested once at the end, so that mistakes from all four sections are logged before the
    // controller is discarded.
    if (parser.failed()) return nullptr;
    return controller;
}

}  // namespace engine
