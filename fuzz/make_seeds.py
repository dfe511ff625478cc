#!/usr/bin/env python3
"""Writes the seed corpus of the fuzz targets (fuzz/corpus/<target>/): a few small valid inputs
of each reader and the hostile ones found so far. Run from anywhere; it replaces the seeds."""
import base64
import io
import os
import shutil
import struct
import zipfile
import zlib

HERE = os.path.dirname(os.path.abspath(__file__))
CORPUS = os.path.join(HERE, "corpus")


def seeds(target, items):
    folder = os.path.join(CORPUS, target)
    shutil.rmtree(folder, ignore_errors=True)
    os.makedirs(folder)
    for name, data in items.items():
        with open(os.path.join(folder, name), "wb") as f:
            f.write(data if isinstance(data, bytes) else data.encode("utf-8"))


def zipped(entries, deflate=True):
    out = io.BytesIO()
    with zipfile.ZipFile(out, "w", zipfile.ZIP_DEFLATED if deflate else zipfile.ZIP_STORED) as z:
        for name, data in entries:
            # A fixed time, so that the seeds come out the same on every run.
            z.writestr(zipfile.ZipInfo(name, (1980, 1, 1, 0, 0, 0)), data, z.compression)
    return out.getvalue()


def sharing_one_stream(count, stream_bytes, alike=True):
    """An archive of count directory records that all point at one local entry, a deflate stream of
    empty stored blocks ending in one byte; each record declares that one byte (alike), or one byte
    more than the record before."""
    stream = b"\x00\x00\x00\xff\xff" * ((stream_bytes - 6) // 5) + b"\x01\x01\x00\xfe\xffx"
    crc = zlib.crc32(b"x")  # all the stream inflates to
    first = b"FileInformation.xml"
    local = struct.pack("<IHHHHHIIIHH", 0x04034B50, 20, 0, 8, 0, 0x21, crc, len(stream), 1, len(first), 0) + first
    directory = b""
    for i in range(count):
        name = first if i == 0 else b"E%d" % i
        directory += struct.pack("<IHHHHHHIIIHHHHHII", 0x02014B50, 20, 20, 0, 8, 0, 0x21, crc, len(stream),
                                 1 if alike else 1 + i,
                                 len(name), 0, 0, 0, 0, 0, 0) + name
    end = struct.pack("<IHHHHIIH", 0x06054B50, 0, 0, count, count, len(directory), len(local) + len(stream), 0)
    return local + stream + directory + end


def distinct_names(first, count):
    return "".join("<n%d/>" % n for n in range(first, first + count))


def manifest(contents, before=""):
    return ('<?xml version="1.0" encoding="UTF-8"?>\r\n\r\n<VelkTNLibrarian_Data>' + before +
            "<Product>sorvatone</Product><Contents>" + contents + "</Contents></VelkTNLibrarian_Data>\r\n")


def program_item(info="P.info", binary="P.bin"):
    return ("<ProgramData><Information>%s</Information><ProgramBinary>%s</ProgramBinary></ProgramData>"
            % (info, binary))


PROGRAM_INFO = ("<sorvatone_ProgramInformation>\r\n  <Programmer>me</Programmer>\r\n  <Comment>line\r\nnext"
                "</Comment>\r\n  <PlayListID>1</PlayListID>\r\n  <SearchWord> </SearchWord>\r\n"
                "</sorvatone_ProgramInformation>\r\n")
FAVORITES = ("<sorvatone_Favorite><Bank><Data>1</Data><Data>2</Data></Bank></sorvatone_Favorite>")
PRESET_INFO = ("<sorvatone_Preset><DataID>ID-1</DataID><Name>N</Name><Author>A</Author><Version>7</Version>"
               "<NumOfProg>200</NumOfProg><Date>D</Date><Prefix>X</Prefix><Copyright>C</Copyright></sorvatone_Preset>")
SCALE_INFO = "<sorvatone_TuneScaleInformation><Programmer>p</Programmer><Comment>c</Comment></sorvatone_TuneScaleInformation>"
OCT_INFO = "<sorvatone_TuneOctInformation><Programmer>p</Programmer><Comment>c</Comment></sorvatone_TuneOctInformation>"

program_binary = bytes(range(256)) + bytes(192)
scale_binary = bytes((k % 128) if i % 3 == 0 else 0 for k in range(128) for i in range(3))
oct_binary = bytes(k if i == 0 else 0 for k in range(12) for i in range(3))

library_entries = [
    ("FileInformation.xml", manifest(
        "<FavoriteData><File>F.fav</File></FavoriteData>" + program_item() +
        "<TuneScaleData><Information>S.info</Information><TuneScaleBinary>S.bin</TuneScaleBinary></TuneScaleData>"
        "<TuneOctData><Information>O.info</Information><TuneOctBinary>O.bin</TuneOctBinary></TuneOctData>")),
    ("F.fav", FAVORITES), ("P.bin", program_binary), ("P.info", PROGRAM_INFO),
    ("S.bin", scale_binary), ("S.info", SCALE_INFO), ("O.bin", oct_binary), ("O.info", OCT_INFO)]
library = zipped(library_entries)
program_file = zipped([("FileInformation.xml", manifest(program_item())), ("P.bin", program_binary),
                       ("P.info", PROGRAM_INFO)], deflate=False)
preset_file = zipped([("FileInformation.xml", manifest(
    "<PresetInformation><File>I.xml</File></PresetInformation>" + program_item())),
    ("I.xml", PRESET_INFO), ("P.bin", program_binary), ("P.info", PROGRAM_INFO)])
instruction_manifest = zipped([("FileInformation.xml", manifest(program_item(), "<?p?>x")),
                               ("P.bin", program_binary), ("P.info", PROGRAM_INFO)])
stray_quote = zipped([("FileInformation.xml", '<VelkTNLibrarian_Data><a"' + "<b>" * 300),
                      ("P.bin", program_binary), ("P.info", PROGRAM_INFO)])
shared_information = zipped([("FileInformation.xml", manifest(program_item() * 50)),
                             ("P.bin", program_binary), ("P.info", PROGRAM_INFO)])
cut_character = zipped([("FileInformation.xml", manifest(program_item())), ("P.bin", program_binary),
                        ("P.info", PROGRAM_INFO.encode() + b"\xe2\x82")])

# 200 elements of 256 attributes each: a repeated name was once looked for by comparing it as text
# with every earlier attribute of its element.
many_attributes = "<r>" + ("<e" + "".join(' a%d=""' % a for a in range(256)) + "/>") * 200 + "</r>"
seeds("xml_document", {
    "document": '<?xml version="1.0" encoding="UTF-8"?>\r\n\r\n<Root A="1&#13;&#10;">\r\n  <Text>a\r\nb</Text>\r\n'
                '  <Blank>  </Blank>\r\n  <Empty/>\r\n</Root>\r\n',
    "instruction-before-text": "<r><?p?>x</r>",
    "stray-quote": '<r><a"' + "<b>" * 200,
    "entities": '<!DOCTYPE r [<!ENTITY a "aa"><!ENTITY b "&a;&a;">]><r>&b;</r>',
    "cdata-and-references": "<r>a<![CDATA[<&>]]>&amp;&#x20AC;&#xD800;</r>",
    "not-utf8": b"<r>\xc0\xbc\xe2\x82</r>",
    "program-information": PROGRAM_INFO,
    "many-attributes": many_attributes,
})
seeds("zip_archive", {"deflated": library, "stored": program_file, "truncated": library[: len(library) // 2],
                      # Every record would inflate the shared stream again.
                      "entries-sharing-data": sharing_one_stream(2048, 32 * 1024),
                      "entries-overlapping": sharing_one_stream(2048, 32 * 1024, alike=False)})
# A manifest of 100,000 distinct element names: the framework pools every name, at a cost that
# grows with the names already pooled (seconds, when they reach it).
letters = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ"
many_names = zipped([("FileInformation.xml", manifest("".join(
    "<%s%s%s%s/>" % (letters[i % 52], letters[i // 52 % 52], letters[i // 2704 % 52], letters[i // 140608 % 52])
    for i in range(100000))))])

# 64 information entries of 1,000 names each, none shared between entries: each stays below the
# cap on one document's names, and all together once took seconds to pool.
names_by_entry = zipped([("FileInformation.xml", manifest(
    "<FavoriteData><File>F.fav</File></FavoriteData>" + "".join(program_item("I%d" % d) for d in range(64)))),
    ("F.fav", FAVORITES), ("P.bin", program_binary)] + [
    ("I%d" % d, "<sorvatone_ProgramInformation>" + distinct_names(d * 1000, 1000) + "</sorvatone_ProgramInformation>")
    for d in range(64)])

# Entries that the manifest does not name (16 MB of zeros in all), once inflated whether read or not;
# and five information entries of 200 KB of XML each beside them, as a library and as a preset library.
unnamed = [("Unnamed%d" % i, bytes(1000 * 1000)) for i in range(16)]
much_xml = "<sorvatone_ProgramInformation>" + "<ab>abcdefghi</ab>" * 11000 + "</sorvatone_ProgramInformation>"
named_items = "".join(program_item("I%d" % i) for i in range(5))
named_entries = [("I%d" % i, much_xml) for i in range(5)] + [("P.bin", program_binary)] + unnamed
unnamed_entries = zipped(library_entries + unnamed)
named_library = zipped([("FileInformation.xml", manifest("<FavoriteData><File>F.fav</File></FavoriteData>" + named_items)),
                        ("F.fav", FAVORITES)] + named_entries)
named_preset = zipped([("FileInformation.xml", manifest("<PresetInformation><File>I.xml</File></PresetInformation>" + named_items)),
                       ("I.xml", PRESET_INFO)] + named_entries)

def flipped(archive, name):
    """The archive with one bit flipped in the middle of the stored bytes of the entry of this name."""
    info = zipfile.ZipFile(io.BytesIO(archive)).getinfo(name)
    local = info.header_offset
    name_length, extra_length = struct.unpack("<HH", archive[local + 26:local + 30])
    at = local + 30 + name_length + extra_length + info.compress_size // 2
    return archive[:at] + bytes([archive[at] ^ 1]) + archive[at + 1:]


seeds("library_file", {"library": library, "instruction-in-manifest": instruction_manifest,
                       "stray-quote": stray_quote, "shared-information": shared_information,
                       "cut-character": cut_character, "many-distinct-names": many_names,
                       "names-differ-by-entry": names_by_entry,
                       "entries-sharing-data": sharing_one_stream(2048, 32 * 1024),
                       "unnamed-entries": unnamed_entries, "named-entries-of-much-xml": named_library,
                       "damaged-program-binary": flipped(library, "P.bin")})
seeds("container_file", {"program": b"\x00" + program_file, "scale": b"\x01" + library,
                         "octave": b"\x02" + library, "preset": b"\x03" + preset_file,
                         "preset-named-entries-of-much-xml": b"\x03" + named_preset})


def header(tag, data_size, count):
    tag_bytes = tag.encode()
    ninth = tag_bytes[8] if len(tag_bytes) == 9 else 0
    return (tag_bytes[:8].ljust(8, b"\0") + struct.pack("<HIHHHII", 32, data_size, ninth, 0, 0, count, 0)
            + b"\xff" * 4)


def container(tag, sections):
    body = b"".join(header(t, len(d), 1) + d for t, d in sections)
    return header(tag, len(body), len(sections)) + body


def xml_section(text):
    return ('<?xml version="1.0" encoding="UTF-8"?>\r\n\r\n' + text + "\r\n").encode() + b"\0"


seeds("sectioned_record", {
    "program": b"\x00" + container("svtnProg", [("svtnPrgD", program_binary), ("svtnPrgI", xml_section(PROGRAM_INFO))]),
    "scale": b"\x01" + container("kltvTunS", [("kltvTunSD", scale_binary), ("kltvTunSI", xml_section(SCALE_INFO))]),
    "octave": b"\x02" + container("kltvTunO", [("kltvTunOD", oct_binary), ("kltvTunOI", xml_section(OCT_INFO))]),
    "favorites": b"\x03" + container("svtnFavS", [("svtnFavD", xml_section(FAVORITES))]),
    "instruction": b"\x00" + container("svtnProg", [("svtnPrgD", program_binary),
                                                    ("svtnPrgI", xml_section("<r><?p?>x</r>"))]),
})
# A file the reader refuses is salvaged, up to 1 MiB of it: the hostile shapes fill that much.
# Distinct names (the reader refuses more than 1024), a tag begun at every other byte, a value of
# ampersands (the document cut off after it), and a key's tag begun again and again without its end.
PREFERENCES_HEAD = '<?xml version="1.0" encoding="UTF-8"?>\r\n\r\n<PreferencesData>\r\n'
seeds("preferences_file", {
    "preferences": PREFERENCES_HEAD + '  <ProgramListHeight Value="30"/>\r\n  <AutoReceive Value="true"/>\r\n</PreferencesData>\r\n',
    "instruction-before-text": '<PreferencesData><?p?>x<ProgramListHeight Value="30"/></PreferencesData>',
    "cut-off-with-other-names": PREFERENCES_HEAD + '  <autoreceive Value="0"/>\r\n  <WindowPosition Value="1"/>\r\n'
                                '  <MidiInPort Value="a &amp; &#xD800; &#x20AC;"/>\r\n  <MidiOutPort Val',
    "many-distinct-names": PREFERENCES_HEAD + "".join('<N%05d Value="1"/>\n' % i for i in range(50000))
                           + "</PreferencesData>\r\n",
    "open-brackets": "<a" * 524000,
    "ampersands": PREFERENCES_HEAD + '  <MidiInPort Value="' + "&" * 1048000 + '"/>\r\n',
    "key-tags-never-closed": PREFERENCES_HEAD + '<MidiInPort Value="1" ' * 47000,
})
seeds("preset_index", {
    "index": "<sorvatone_PresetInformation><Preset><DataID>A</DataID><File>A.isvtnpreset</File></Preset>"
             "</sorvatone_PresetInformation>",
    "outside": "<sorvatone_PresetInformation><Preset><DataID>A</DataID><File>~</File></Preset>"
               "<Preset><DataID>B</DataID><File>~root</File></Preset><Preset><DataID>C</DataID><File>..</File></Preset>"
               "</sorvatone_PresetInformation>",
    # Not whole: an entry named in Latin-1 between readable ones, and one cut off.
    "salvaged": b"<sorvatone_PresetInformation><Preset><DataID>A</DataID><File>A.isvtnpreset</File></Preset>"
                b"<Preset><DataID>Caf\xe9</DataID></Preset><Preset><DataID>../B</DataID><File>../B</File></Preset>"
                b"<Preset><DataID>C</Da",
})


def index(entries):
    return ("<sorvatone_PresetInformation>" + "".join(
        "<Preset><DataID>%s</DataID>%s</Preset>" % (i, "" if f is None else "<File>%s</File>" % f)
        for i, f in entries) + "</sorvatone_PresetInformation>")


# The preset folder holds one installed library, Installed.isvtnpreset (DataID "Installed").
seeds("preset_folder", {
    "index": index([("Installed", "Installed.isvtnpreset")]),
    "one-file-many-entries": index([("Installed", "Installed.isvtnpreset")] * 400),
    "names-from-data-ids": index([("~svtn-escape", None), ("~", None), ("~root", "~root"), ("..", ".."),
                                  ("Installed", "../Installed.isvtnpreset")]),
    "more-than-listed": index([("Id%d" % i, None) for i in range(300)]),
})

SCALA = os.path.join(HERE, "..", "tests", "fixtures", "scala")


def scala_fixture(name):
    with open(os.path.join(SCALA, name), "rb") as f:
        return f.read()


# First byte: a keyboard map when its top bit is set, else a scale for user tuning (byte % 12).
seeds("scala_file", {
    "scale-to-octave": b"\x00" + scala_fixture("diatonic7.scl"),
    "scale-to-scale": b"\x06" + scala_fixture("equal12_crlf.scl"),
    "scale-cr-line-ends": b"\x07" + scala_fixture("mixed_cr.scl"),
    "ratio-too-long": b"\x08" + scala_fixture("ratio_too_long.scl"),
    "huge-cents": b"\x09! huge\n huge\n 2\n 1e308\n 2/1\n",
    "many-lines": b"\x0a! many\nmany\n 100000\n" + b" 100.0\n" * 2000,
    "map": b"\x80" + scala_fixture("standard_crlf.kbm"),
    "map-too-large": b"\x81" + scala_fixture("too_large.kbm"),
    "map-zero-frequency": b"\x82" + scala_fixture("zero_frequency.kbm"),
})
seeds("older_editor_file", {"short": b"svtne_all" + bytes(40), "empty": b""})
seeds("midi_stream", {
    "sysex-in-chunks": b"\x03\xf0\x42\x30\x00\xf8\x01\x02\xf7\x90\x40\x7f\xf0\x01",
    "short-messages": b"\x00\x90\x40\x7f\x80\x40\x00\xb0\x07\x64",
})
seeds("sysex_reply", {
    "identity-reply": b"\x42\x00\x7e\x00\x06\x02\x42\x52\x01\x00\x00\x01\x00\x01\x00\xf7",
    "ack": b"\x52\x00\x42\x30\x00\x01\x52\x23\xf7",
})
# A program with 16 information sections of 1,000 names each, none shared between sections.
program_of_many_names = container("svtnProg", [("svtnPrgD", program_binary)] + [
    ("svtnPrgI", xml_section("<sorvatone_ProgramInformation>" + distinct_names(s * 1000, 1000)
                             + "</sorvatone_ProgramInformation>")) for s in range(16)])
seeds("clipboard_text", {
    "program": b"x52718_ProgramData\nQUJD\n",
    "sections-of-distinct-names": b"x52718_ProgramData\n" + base64.b64encode(program_of_many_names) + b"\n",
    "overlong-line-end": b"x52718_ProgramData\xc0\x8aQUJD\n",
    "cut-character": b"x52718_ProgramData\nQUJD\n\xe2\x82",
})
