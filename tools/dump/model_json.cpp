// The model's JSON rendering: the printer's JSON style over the model, the
// names it uses, and the one JSON writer of values.
#include "tools/dump/model_json.h"

#include "text/utf.h"
#include "tools/dump/printer.h"
#include "tools/dump/style_names.h"

namespace qorrcja::dump {

// The malformed flag comes from FactsOf over the whole item, lines included. ItemValue reads the
// other facts from the name alone, so it could not find the damage itself.
Value ItemsValue(const std::vector<Item>& items)
{
    Value out = Value::List();
    for (const auto& item : items)
        out.Push(ItemValue(item, FactsOf(item).malformed));
    return out;
}

Value NamesValue()
{
    Value types = Value::List();
    for (const auto& t : TypeNames())
        types.Push(Value::Object().Set("id", t.id).Set("name", t.name).Set("constant", t.constant));
    Value classes = Value::List();
    for (const auto& [ordinal, name] : OrdinalClasses())
        classes.Push(Value::Object().Set("ordinal", ordinal).Set("name", name));
    // Keyed by table name. Mask and value both go out because some names are values in a field: a
    // name applies when (style & mask) == value, and a test of the bits alone would misread
    // BS_CENTER (0x300) as BS_LEFT (0x100) too.
    Value styles = Value::Object();
    for (const auto& table : Tables()) {
        Value flags = Value::List();
        for (const auto& f : *table.flags)
            flags.Push(Value::Object().Set("mask", f.mask).Set("value", f.value).Set("name", f.name));
        styles.Set(table.name, std::move(flags));
    }
    Value metrics = Value::Object();
    for (const auto& m : Metrics())
        metrics.Set(m.name, m.pixels);
    return Value::Object()
        .Set("types", std::move(types))
        .Set("classes", std::move(classes))
        .Set("styles", std::move(styles))
        .Set("metrics", std::move(metrics));
}

void WriteNamesJson(std::ostream& out)
{
    out << "{\"schema\":\"qorrcja-dump names\",\"version\":" << kModelVersion << ",\"names\":";
    WriteValue(NamesValue(), out);
    out << "}\n";
}

void WriteJson(ByteView file, std::ostream& out)
{
    // Needs no closing call: ending the model's outermost object writes the last brace.
    JsonStyle style(out);
    PrintModel(file, style);
}

void WriteItemsJson(ByteView file, std::ostream& out)
{
    ItemsStyle style(out);
    PrintModel(file, style);
    // Writes the last item and the closing brackets. When PrintModel throws, this is skipped.
    style.Finish();
}

}  // namespace qorrcja::dump
