/*
 * Reads, copies and calls the listeners that content binds to fields. Reading and calling share
 * `ForEachReceiver`, which looks the method up by name on each component of the target and
 * converts the arguments there and then. A listener therefore stores its arguments as nodes, not
 * as typed values.
 */
#include "engine/content/listener.hpp"

#include "engine/content/class_info.hpp"
#include "engine/scene/object.hpp"

namespace headlong {
namespace {

/// Returns whether any component has the method.
template <class Action>
bool ForEachReceiver(const Listener& listener, Action action) {
    bool received = false;
    for (int i = 0; i < listener.target->ComponentCount(); ++i) {
        Component& component = listener.target->ComponentAt(i);
        const MethodInfo* method = component.Class().FindMethod(listener.method);
        if (!method) continue;
        // The arguments are read anew for each receiver, since two classes may give one event name
        // different parameters.
        action(component, *method, method->ReadArguments(listener.arguments.Items(), component.object));
        received = true;
    }
    return received;
}

}  // namespace

void Listener::Call() const {
    if (!target) return;
    ForEachReceiver(*this, [](Component& receiver, const MethodInfo& info,
                              const MethodInfo::Arguments& values) { info.call(receiver, values); });
}

void TypeFor<Listener>::Read(void* value, const Node& node, Object* holder) const {
    // Cleared first, so a null node leaves no target and `Call` does nothing.
    Listener& listener = Cast(value) = {};
    if (node.IsNull()) return;
    node.ExpectKeys({"target", "call", "args"});
    TypeOf<Ref<Object>>().Read(&listener.target, node.Require("target"), holder);
    listener.method = node.Require("call").AsText();
    if (const Node* arguments = node.Find("args")) listener.arguments = *arguments;
    // A trial run with an action that does nothing: it finds unknown events and arguments of the
    // wrong type while the content is read, not at the first call.
    if (!ForEachReceiver(listener, [](auto&&...) {})) node.Fail("unknown event '" + listener.method + "'");
}

void TypeFor<Listener>::Copy(void* to, const void* from, const CopyMap* copies) const {
    Cast(to) = Cast(from);
    // The plain assignment kept the old target; this second step lets `copies` decide which object
    // the copy refers to.
    TypeOf<Ref<Object>>().Copy(&Cast(to).target, &Cast(from).target, copies);
}

}  // namespace headlong
