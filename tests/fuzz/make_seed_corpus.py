#!/usr/bin/env python3
"""Writes the fuzzers' seed inputs: well-formed states and presets to mutate from, and
the hostile inputs that once hung, crashed or half-applied. Run from anywhere:
    tests/fuzz/make_seed_corpus.py
Inputs the fuzzers find later are added to the same folders by hand."""
import os
import struct

here = os.path.join(os.path.dirname(os.path.abspath(__file__)), "corpus")

PARAMS = [("mode", "2.0"), ("style", "1.0"), ("threshold", "-22.0"), ("ratio", "6.0"),
          ("attack", "2.0"), ("release", "50.0"), ("knee", "3.0"), ("makeup", "6.0"),
          ("autorel", "1.0"), ("gatethr", "-48.0"), ("gaterange", "35.0"), ("gatehold", "50.0"),
          ("schpf", "1.0"), ("extsc", "0.0"), ("mix", "100.0"), ("output", "2.0")]
DECLARATION = b'<?xml version="1.0" encoding="UTF-8"?> '


def blob(text, stated=None):
    """The framework's binary XML wrapper: magic, length, text, zero byte."""
    return b"VC2!" + struct.pack("<I", len(text) if stated is None else stated) + text + b"\0"


def state_text(root="QORNARVE", preset="Trap Tight", params=PARAMS, extra=b""):
    children = "".join('<PARAM id="%s" value="%s"/>' % p for p in params).encode()
    head = ('<%s preset="%s" version="1.0.0">' % (root, preset)).encode()
    return DECLARATION + head + children + extra + ("</%s>" % root).encode()


def with_value(param_id, value):
    return [(i, value if i == param_id else v) for i, v in PARAMS]


def preset_text(params=PARAMS, root="QORPRESET"):
    lines = ['<?xml version="1.0" encoding="UTF-8"?>', "", '<%s product="QOR-NARVE">' % root]
    lines += ['  <P id="%s" v="%s"/>' % p for p in params if p[0] not in ("output", "extsc")]
    lines += ["</%s>" % root, ""]
    return "\r\n".join(lines).encode()


def nested(depth, root):
    return ("<%s>" % root).encode() + b"<a>" * depth + b"</a>" * depth + ("</%s>" % root).encode()


LAUGHS = (b'<?xml version="1.0"?><!DOCTYPE r [<!ENTITY a "aaaaaaaaaa">'
          b'<!ENTITY b "&a;&a;&a;&a;&a;&a;&a;&a;&a;&a;"><!ENTITY c "&b;&b;&b;&b;&b;&b;&b;&b;&b;&b;">]>')

full_state = state_text()
states = {
    "valid-trap-tight": blob(full_state),
    "valid-ampersand-name": blob(state_text(preset="R&amp;B Smooth")),
    "valid-without-preset": blob(DECLARATION + b'<QORNARVE version="1.0.0"><PARAM id="ratio" value="3.0"/></QORNARVE>'),
    "valid-older-version": open(os.path.join(os.path.dirname(here), "..", "processor", "fixtures",
                                             "state-0.9.0.bin"), "rb").read(),
    "valid-unknown-and-duplicate-param": blob(state_text(extra=b'<PARAM id="legacy" value="3"/><PARAM id="mix" value="40"/>')),
    "valid-switch-between-values": blob(state_text(params=with_value("autorel", "0.77"))),
    "valid-out-of-range": blob(state_text(params=with_value("ratio", "1e39"))),
    "lower-case-root": blob(state_text(root="qornarve")),
    "nan-mix": blob(state_text(params=with_value("mix", "nan"))),
    "infinite-threshold": blob(state_text(params=with_value("threshold", "-inf"))),
    "text-value": blob(state_text(params=with_value("knee", "loud"))),
    "non-finite-then-entry-without-value": blob(state_text(params=with_value("threshold", "-inf"),
                                                          extra=b'<PARAM id="threshold" vAlue="1"/>')),
    "processing-instruction-in-element": blob(b"<QORNARVE><?x?>a</QORNARVE>"),
    "entity-then-invalid-utf8": blob(b'<QT prod="!&\xbb\xbb\xbb'),
    "invalid-utf8-after-element": b"VC2!" + struct.pack("<I", 5) + b"<a>\xff\x00",
    "cut-after-preset-name": blob(full_state[: full_state.index(b"Smooth") + 7] if b"Smooth" in full_state
                                  else state_text(preset="R&amp;B Smooth")[:75]),
    "cut-before-root-closed": blob(full_state[:-5]),
    "two-roots": blob(full_state + b"<QORNARVE/>"),
    "duplicate-attributes": blob(DECLARATION + b'<QORNARVE preset="a" preset="b"><PARAM id="mix" value="0" value="100"/></QORNARVE>'),
    "nested-20000": blob(nested(20000, "QORNARVE")),
    "entity-expansion": blob(LAUGHS + b"<QORNARVE preset=\"&c;\"/>"),
    "base64-attribute": blob(DECLARATION + b'<QORNARVE preset="base64:AAAA" other="base64:!!"/>'),
    "length-past-the-end": b"VC2!" + struct.pack("<I", 0xFFFFFFF0) + full_state,
    "negative-length": blob(full_state, stated=0x80000000),
    "eight-bytes": b"VC2!\x04\0\0\0",
    "zero-with-huge-exponent": blob(state_text(params=with_value("makeup", "0.000e99999"))),
    "valid-unknown-attributes-and-elements": blob(state_text(extra=b'<PARAM id="mix" value="40" note="x"/><OTHER id="ratio" value="9"/>')
                                                   .replace(b'version="1.0.0"', b'version="1.0.0" extra="1"')),
    "valid-name-with-line-breaks": blob(state_text(preset="Two&#10;Lines&#13;&#9;&#127;&#133;")),
    "valid-repeated-id": blob(state_text(extra=b'<PARAM id="ratio" value="3.0"/>' * 60)),
}

presets = {
    "valid-default": preset_text(),
    "valid-lower-case-root": preset_text(root="qorpreset"),
    "valid-no-parameters": b'<QORPRESET product="other"/>',
    "valid-exempt-and-unknown": b'<QORPRESET><P id="output" v="9"/><P id="extsc" v="1"/><P id="nope" v="1"/></QORPRESET>',
    "valid-ratio-without-value": b'<QORPRESET><P id="ratio"/></QORPRESET>',
    "valid-utf8-bom": b"\xef\xbb\xbf" + preset_text(),
    "nan-value": preset_text(params=with_value("mix", "nan")),
    "huge-value": preset_text(params=with_value("ratio", "1e39")),
    "processing-instruction-in-element": b"<QORPRESET><?x?>a</QORPRESET>",
    "invalid-utf8-after-root": b"<QORPRESET>\xff",
    "nested-20000": nested(20000, "QORPRESET"),
    "entity-expansion": LAUGHS + b'<QORPRESET><P id="mix" v="&c;"/></QORPRESET>',
    "two-roots": preset_text() + b"<QORPRESET/>",
    "not-xml": b"a text file, not XML\n",
    "empty": b"",
    "zero-with-huge-exponent": preset_text(params=with_value("threshold", "0e400")),
}

settings = {
    "light": b"light",
    "light-line-break": b"Light\r\n",
    "light-utf8-bom": b"\xef\xbb\xbflight",
    "light-utf16": b"\xff\xfel\0i\0g\0h\0t\0",
    "width": b"1234",
    "width-signed": b"+1200px",
    "width-long-digits": b"9" * 5000,
    "width-negative": b"-1200",
    "invalid-utf8": b"\xc3\x28\xff\xfe",
    "odd-utf16": b"\xfe\xff\0",
    "width-overlong-digits": b"1\xc0\xb5\xe0\x80\xb5\xf0\x80\x80\xb5",
}

for folder, inputs in (("state", states), ("preset", presets), ("settings", settings)):
    os.makedirs(os.path.join(here, folder), exist_ok=True)
    for name, data in inputs.items():
        with open(os.path.join(here, folder, name), "wb") as f:
            f.write(data)
