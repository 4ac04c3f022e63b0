// The model's JSON rendering: the names it uses, the directory's findings,
// the resources one a line, the image.
#include "tools/dump/model_json.h"

#include "text/utf.h"
#include "tools/dump/style_names.h"

namespace qorrcja::dump {

namespace {

Value Key(const ResourceKey& k)
{
    if (k.named)
        return Value(k.name);
    return Value(k.id);
}

}  // namespace

Value ItemsValue(const std::vector<Item>& items)
{
    Value out = Value::List();
    for (const auto& item : items) {
        Value lines = Value::List();
        for (const auto& line : item.lines)
            lines.Push(Value::List().Push(line.key).Push(line.value));
        const ItemFacts f = FactsOf(item);
        out.Push(Value::Object()
                     .Set("name", item.name)
                     .Set("kind", f.kind)
                     .Set("first", f.first)
                     .Set("last", f.last)
                     .Set("named", f.named)
                     .Set("lang", f.lang)
                     .Set("malformed", f.malformed)
                     .Set("lines", std::move(lines)));
    }
    return out;
}

namespace {

const char* StateName(State s)
{
    switch (s) {
    case State::Read: return "read";
    case State::Malformed: return "malformed";
    }
    return "";
}

Value Names()
{
    Value types = Value::List();
    for (const auto& t : TypeNames())
        types.Push(Value::Object().Set("id", t.id).Set("name", t.name).Set("constant", t.constant));
    Value classes = Value::List();
    for (const auto& [ordinal, name] : OrdinalClasses())
        classes.Push(Value::Object().Set("ordinal", ordinal).Set("name", name));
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

}  // namespace

void WriteNamesJson(std::ostream& out)
{
    out << "{\"schema\":\"qorrcja-dump names\",\"version\":" << kModelVersion << ",\"names\":";
    WriteValue(Names(), out);
    out << "}\n";
}

void WriteJson(const Library& library, std::ostream& out)
{
    out << "{\"schema\":\"qorrcja-dump model\",\"version\":" << kModelVersion << ",\n\"bytes\":" << library.bytes
        << ",\n\"names\":";
    WriteValue(Names(), out);
    Value findings = Value::List();
    for (const auto& f : library.findings)
        findings.Push(f);
    out << ",\n\"directory\":";
    WriteValue(Value::Object()
                   .Set("bytes", library.directoryBytes)
                   .Set("findings", std::move(findings))
                   .Set("items", ItemsValue(library.directoryItems)),
               out);
    out << ",\n\"resources\":[";
    const char* comma = "\n";
    for (const auto& r : library.resources) {
        Value v = Value::Object()
                      .Set("type", Key(r.type))
                      .Set("typeName", r.type.named ? Value() : Value(TypeWord(r.type.id)))
                      .Set("id", Key(r.name))
                      .Set("lang", r.lang)
                      .Set("state", StateName(r.state))
                      .Set("reason", r.state == State::Read ? Value() : Value(r.reason))
                      .Set("size", r.size)
                      .Set("entries", r.entries)
                      .Set("fileOffset", r.fileOffset)
                      .Set("dataEntry", r.dataEntry)
                      .Set("fields", r.fields)
                      .Set("items", ItemsValue(r.items));
        out << comma;
        WriteValue(v, out);
        comma = ",\n";
    }
    out << "],\n\"image\":";
    Value image = library.image.fields;
    image.Set("items", ItemsValue(library.image.items));
    WriteValue(image, out);
    out << "}\n";
}

}  // namespace qorrcja::dump
