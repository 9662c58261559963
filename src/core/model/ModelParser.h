#pragma once

#include "engine/serial/Fields.h"
#include "engine/serial/Value.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace quor::core {

/// Base of every record that travels as JSON: its public fields and properties, declared once
/// with QUOR_FIELDS, are exactly its JSON keys.
///     class MoveScores : public ModelParser {
///     public:
///         std::int32_t flip = 0;
///         std::string name;
///         QUOR_FIELDS(MoveScores, (), (flip, name))
///     };
///     auto scores = ModelParser::make<MoveScores>(R"({"flip": "12"})");   // flip == 12
/// Filling converts each value to the declared type as the runtime does ("0x" hexadecimal, 32-bit
/// wrapping, not-a-number as 0, the text "false" as true); absent or null keys keep their value
/// and keys the record does not declare are ignored. A nested record field that is itself a
/// ModelParser is filled in place through its own parse. Fields marked transient are neither
/// filled nor written.
class ModelParser : public serial::Reflected {
public:
    /// A new record, filled from data as fill() does. The arguments go to the record's constructor:
    /// collaborators its parse override needs. Throws what fill throws.
    template <class T, class... A> static std::shared_ptr<T> make(const serial::Value& data = nullptr, A&&... args)
    {
        auto record = std::make_shared<T>(std::forward<A>(args)...);
        record->fill(data);
        return record;
    }

    /// A text goes through parseJSON, null does nothing, anything else through parse.
    void fill(const serial::Value& data);
    /// Fills the record from an object, key by key in the record's own order. An override that
    /// keeps this behaviour calls the base first. Throws serial::FieldError from a value that
    /// cannot become a list; the keys before it are already set.
    virtual void parse(const serial::Value& data);
    /// Throws serial::ParseError for a text that does not decode; the record is then unchanged.
    void parseJSON(std::string_view text);

    /// The record as an object of its readable keys, nested records as objects.
    serial::Value toValue() const;
    /// Throws serial::EncodeError or serial::FieldError for records that nest without end.
    std::string toJson() const;
    /// One line "key: value" for each readable key, in order, each ended by "\n".
    std::string toString() const;
    /// The same number of keys, and every key of this record loosely equal in the other: scalars
    /// after conversion ("1" equals 1), lists, objects and nested records only when they are the
    /// same object. Never throws: a key the other lacks or cannot give makes it false.
    bool compare(const ModelParser& other) const;
    /// The names of the public fields, inherited ones first, then of the properties.
    std::vector<std::string> keys() const;

private:
    void assign(const serial::Field& field, const serial::Value& value);
};

} // namespace quor::core
