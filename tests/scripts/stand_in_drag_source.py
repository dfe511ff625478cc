#!/usr/bin/env python3
"""Drops a URI list on a window as a program dragging from another window does (XDND version 3).

Usage: stand_in_drag_source.py [--property=NAME] WINDOW ROOT_X ROOT_Y URI...
The URIs go as the lines of a text/uri-list, unchanged, into the property the window asks for, or
into the one --property names, as some programs answer. Ends with 0 once the window has said that
the drop is finished, with 1 when it has not within 20 seconds.
"""
import sys

sys.dont_write_bytecode = True  # nothing written beside the sources
from stand_in_x11 import Client, CLIENT_MESSAGE, SELECTION_REQUEST

arguments = sys.argv[1:]
answer_property = None
if arguments and arguments[0].startswith("--property="):
    answer_property = arguments.pop(0).split("=", 1)[1]
if len(arguments) < 4:
    sys.exit(__doc__)
target = int(arguments[0], 0)
root_x, root_y = int(arguments[1]), int(arguments[2])
uri_list = "".join(uri + "\r\n" for uri in arguments[3:]).encode()

client = Client()
uri_list_type = client.atom("text/uri-list")
if not client.own(client.atom("XdndSelection")):
    sys.exit("could not take XdndSelection")

# The version both sides know: the framework's windows announce 3 (XdndAware).
client.message(target, "XdndEnter", 3 << 24, uri_list_type)
client.message(target, "XdndPosition", 0, (root_x << 16) | root_y, 0, client.atom("XdndActionCopy"))
dropped = False
for event in client.events(20):
    if event.type == SELECTION_REQUEST:
        request = event.request
        if request.target == uri_list_type:
            client.answer(request, uri_list_type, 8, uri_list, answer_property)
        else:
            client.answer(request)
    elif event.type == CLIENT_MESSAGE:
        name = client.atom_name(event.client.message_type)
        if name == "XdndStatus" and not dropped:
            dropped = True
            client.message(target, "XdndDrop", 0, 0)
        elif name == "XdndFinished":
            sys.exit(0)
sys.exit(1)
