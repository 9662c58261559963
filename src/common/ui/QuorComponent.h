#pragma once

#include "common/assets/defs/ComponentDef.h"
#include "common/assets/defs/SkinnableDef.h"
#include "common/ui/FieldMarks.h"
#include "common/ui/IQuorComponent.h"
#include "engine/controls/Control.h"
#include "engine/runtime/Signal.h"
#include "engine/serial/Fields.h"

#include <memory>
#include <string>

namespace quor::common {

/// The base of every screen and widget laid out by the configuration. A concrete component
/// publishes its child-widget fields ("skinnables") and tunable fields ("exposed") with
/// QUOR_FIELDS and marks them in markFields; its component record, keyed by its registered
/// qualified class name, says which asset fills each child field, where the child goes and which
/// value each tunable takes:
///     class Badge : public QuorComponent {
///     public:
///         std::shared_ptr<QuorAtlasImage> bg;
///         std::int32_t pad = 4;
///         QUOR_FIELDS(Badge, (QuorComponent), (bg, pad))
///         void markFields(FieldMarks& marks) const override
///         {
///             QuorComponent::markFields(marks);
///             marks.skinnable("bg").exposed("pad");
///         }
///     };
/// Creation (create<T>) fills the fields: a child field that cannot be filled is skipped with a
/// debug line, a tunable that cannot be set throws. The first arrival on the stage adds the
/// children in record order (slots marked delayParenting are left to the concrete class), and
/// every draw with the styles, size or state flag places them again and sizes the component to
/// them. Overrides of onCreate, initialize, draw and onDispose call the base's.
class QuorComponent : public Control, public IQuorComponent, public serial::Reflected {
public:
    /// The record's id: the qualified class name, or the id of the language variant found.
    std::string id() const override;
    /// The qualified name the class was registered under (ComponentRegistry::add<T>).
    std::string className() const;
    const std::shared_ptr<ComponentDef>& record() const { return _record; }

    /// Measures the component to the largest right and bottom edges of its children; children
    /// whose size is not a number do not count. An explicit size still wins.
    virtual void calculateSize();

    /// Adds the class's field marks after those of its base.
    virtual void markFields(FieldMarks& marks) const { (void)marks; }

    /// The object held by the field of that name, or null for no such field or an empty one.
    std::shared_ptr<Object> fieldObject(const std::string& name) const;
    /// False, with the field unchanged, when there is no such object field or the object does not
    /// fit its type.
    bool setFieldObject(const std::string& name, const std::shared_ptr<Object>& object);

    /// How many children the component had before its slots were added.
    int initialChildCount() const { return _initialChildren; }

    QUOR_FIELDS(QuorComponent, (), ())

protected:
    void onCreate() override;
    void initialize() override;
    void draw() override;
    void onDispose() override;
    /// The layout editor's live update, on a change of the record.
    virtual void onDataChange();

    /// Sets every tunable field from the record; throws serial::FieldError for one it cannot set.
    void applyExposed();
    /// Places every slot's widget from its record, parented or not.
    void layoutSlots();

private:
    friend class ComponentLiveUpdate;

    void fillSkinnables();
    bool fillSkinnable(const SkinnableDef& slot);
    void addSlotChildren();
    void followRecord();

    std::shared_ptr<ComponentDef> _record;
    int _initialChildren = 0;
    Connection _recordChange;
    bool _registered = false;
};

} // namespace quor::common
