#!/usr/bin/env bash
# Checks that includes run down the layers only: from the #include lines of the product's sources
# and headers, it names every include from a lower layer or folder into a higher one (file, line
# and the two layers) and fails on it, unless scripts/layers-pending.txt lists it as a move still
# to be made. A pending line that no longer occurs fails too, so that the list only shrinks.
#
# The orders (lowest first; folders on one level are peers and may include each other):
#   the tree:        deps < platform < engine < host < game < apps < tools;
#                    tests, bench and fuzz may include anything and are not read
#   engine/:         core < serialize < gfx < scripting < ui < modules (the libraries' DEPS)
#   engine/gfx/:     vr < device < shaders, textures, image, mesh, materials < renderers < camera
#                    < renderloops, shadows, effects, occlusion, lighting < the folder's own files
#                    (class registration, settings, screen) < gles, threaded, metal (libraries of their own)
#   game/:           lib < framework < net < data < ui < script < features < world
#   game/features/:  the named levels of game/features/CMakeLists.txt (a line '# Level "<name>": ...'
#                    opens one; the add_subdirectory lines after it are its features): a feature's
#                    model includes its own folder, the features of its own level in any direction
#                    as long as no circle forms among them, and the features of the levels before
#                    (a subfolder listed there itself, as battle/rules, is a feature of its own);
#                    the features' views (<feature>/views/: windows, panels, pages, cells) are one
#                    level above every feature's model, so a model including a view is an upward
#                    include
#
# The links of the features' libraries (the DEPS of nuvra_library and target_link_libraries in
# game/features/**/CMakeLists.txt) to another feature's library are checked too: each needs a
# source or header of the linking library that includes a header of the linked library's folder
# (a link that only passes on what a linked library links already is dropped: the links are
# public), and none runs up the levels above; the includes and links between the features of one
# level form no circle. A link up the order is pending while the includes
# behind it are: a model whose sources still include its own views hands them on through an
# INTERFACE link, so that whatever links the model links them too.
#
# Each feature's face: the one or two headers in its folder's root that other features may include,
# listed in scripts/layers-faces.txt; its views' face, the one or two headers in the root of its
# views/ folder that other features' views may include, listed there too. Its other headers, its
# views' included, are its own (a feature in a subfolder of its folder, as battle/rules, is its own
# to it). A listed face that is missing, below a root or a third of its folder fails.
#
# Usage: scripts/check-layers.sh [--root DIR] [--pending FILE] [--write-pending] [--self-test]
#   --write-pending  rewrites the pending list from the tree (after a merge moved files: review
#                    the diff, it should only lose lines)
#   --self-test      runs the check on a small tree in a temporary folder
set -euo pipefail
exec python3 - "$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)" "${BASH_SOURCE[0]}" "$@" <<'PY'
import os, re, subprocess, sys, tempfile

TREE = ["deps", "platform", "engine", "host", "game", "apps", "tools", "tests", "bench", "fuzz"]
READ = ["deps", "platform", "engine", "host", "game", "apps", "tools"]
# Inside a folder of the tree: each entry is one level, lowest first; "." is the folder's own files.
INSIDE = {
    "engine": [["core"], ["serialize"], ["gfx"], ["scripting"], ["ui"], ["modules"], ["."]],
    "engine/gfx": [["vr"], ["device"], ["shaders", "textures", "image", "mesh", "materials"], ["renderers"],
                   ["camera"], ["renderloops", "shadows", "effects", "occlusion", "lighting"], ["."], ["gles", "threaded", "metal"]],
    "game": [["lib"], ["framework"], ["net"], ["data"], ["ui"], ["script"], ["features"], ["world"], ["."]],
}
SOURCE = re.compile(r"\.(h|hpp|inl|c|cc|cpp|mm|m)$")
INCLUDE = re.compile(r'^\s*#\s*include\s*"([^"]+)"')
PENDING_HEADER = """\
# Includes that run up the layers and are still to be mended: each line is one move still to be
# made ("file -> included header"). scripts/check-layers.sh passes while every upward include it
# finds is listed here, and fails on a line here that no longer occurs: remove a line once its
# include is gone. Never add one: move the code to its layer, or have the higher layer register
# itself at start. A line "library -> library" is a feature's link that no include stands behind
# but a symbol still needs: a class declared in one library's folder and defined in part in
# another's. The includes of another feature's header that is not its face (scripts/layers-faces.txt)
# are listed here too while they are still to be mended: include the face, or move the code.
"""


# The features in the order game/features/CMakeLists.txt adds them (read by load_features), each
# in the named level whose line comes before it: a folder below a feature that the list names
# itself ("battle/rules") is a feature of its own.
FEATURES_FOLDER = "game/features"
FEATURES = []
LEVELS = []
FEATURE_LEVEL = {}
LEVEL_ERRORS = []
# A feature's windows, panels, pages and cells: game/features/<feature>/views/, one level for all
# features above every feature's model (a view may include any feature's model and another
# feature's views; no model includes a view).
VIEWS = "views"
VIEWS_LEVEL = FEATURES_FOLDER + "/*/" + VIEWS
ADD = re.compile(r"^\s*add_subdirectory\(\s*([^)\s]+)\s*\)")
LEVEL = re.compile(r'^#\s*Level\s+"([^"]+)"')


def load_features(root):
    path = os.path.join(root, FEATURES_FOLDER, "CMakeLists.txt")
    FEATURES[:], LEVELS[:], LEVEL_ERRORS[:] = [], [], []
    FEATURE_LEVEL.clear()
    if not os.path.exists(path):
        return
    shown = os.path.relpath(path, root).replace(os.sep, "/")
    with open(path) as text:
        for number, line in enumerate(text, 1):
            level = LEVEL.match(line)
            if level:
                if level.group(1) in LEVELS:
                    LEVEL_ERRORS.append(f"{shown}:{number}: level \"{level.group(1)}\" is opened twice")
                else:
                    LEVELS.append(level.group(1))
                continue
            add = ADD.match(line)
            if not add or add.group(1).split("/")[-1] == VIEWS:
                continue
            if not LEVELS:
                LEVEL_ERRORS.append(f"{shown}:{number}: {add.group(1)} is in no level (open one with a line "
                                    '\'# Level "<name>": ...\' above it)')
            FEATURES.append(add.group(1))
            FEATURE_LEVEL[add.group(1)] = max(len(LEVELS) - 1, 0)


def level_name(entry):
    return f"{FEATURES_FOLDER}/{entry} (level \"{LEVELS[FEATURE_LEVEL[entry]]}\")" if LEVELS else f"{FEATURES_FOLDER}/{entry}"


def feature_level(rest):
    """(index, name) of the level of the feature a path below game/features/ belongs to (the
    longest entry of the order that is a prefix of it); a feature's views (<feature>/views/) are
    one level above every feature's model, and the folder's own files come after them."""
    if len(rest) == 1:
        return len(LEVELS) + 1, FEATURES_FOLDER + " (own files)"
    if len(rest) > 2 and rest[1] == VIEWS:
        return len(LEVELS), VIEWS_LEVEL
    best = None
    for index, entry in enumerate(FEATURES):
        names = entry.split("/")
        if rest[:len(names)] == names and len(names) < len(rest) and (best is None or len(names) > len(best[1])):
            best = (index, names)
    if best is None:
        raise LookupError(f"{FEATURES_FOLDER}/{rest[0]} is not added by {FEATURES_FOLDER}/CMakeLists.txt "
                          "(add it where its includes allow)")
    entry = "/".join(best[1])
    return FEATURE_LEVEL[entry], level_name(entry)


def level(path):
    """The chain of (folder, level index, layer name) from the tree down, for a path from the root."""
    parts = path.split("/")
    if parts[0] not in TREE:
        return None
    chain = [("", TREE.index(parts[0]), parts[0])]
    folder = parts[0]
    for depth in range(1, len(parts)):
        if folder == FEATURES_FOLDER:
            index, name = feature_level(parts[depth:])
            chain.append((folder, index, name))
            break
        if folder not in INSIDE:
            break
        name = parts[depth] if depth < len(parts) - 1 else "."
        levels = INSIDE[folder]
        found = [index for index, names in enumerate(levels) if name in names]
        if not found:
            raise LookupError(f"{folder}/{name} is in no layer of {folder}/ (add it to scripts/check-layers.sh)")
        chain.append((folder, found[0], folder + " (own files)" if name == "." else folder + "/" + name))
        if name == ".":
            break
        folder = folder + "/" + name
    return chain


def upward(source, header):
    """None, or the two layers' names when the source's layer sits below the header's."""
    a, b = level(source), level(header)
    if a is None or b is None:
        return None
    for depth in range(min(len(a), len(b))):
        if a[depth][0] != b[depth][0]:
            return None
        if a[depth][1] != b[depth][1]:
            if a[depth][1] < b[depth][1]:
                return a[depth][2], b[depth][2]
            return None
    return None


def scan(root):
    load_features(root)
    checked, found, errors, includes = 0, [], [], []
    for top in READ:
        for folder, folders, files in os.walk(os.path.join(root, top)):
            folders.sort()
            for file in sorted(files):
                if not SOURCE.search(file):
                    continue
                path = os.path.relpath(os.path.join(folder, file), root).replace(os.sep, "/")
                with open(os.path.join(folder, file), errors="replace") as text:
                    for number, line in enumerate(text, 1):
                        match = INCLUDE.match(line)
                        if not match or "/" not in match.group(1):
                            continue
                        checked += 1
                        includes.append((path, number, match.group(1)))
                        try:
                            layers = upward(path, match.group(1))
                        except LookupError as error:
                            errors.append(f"{path}:{number}: {error}")
                            continue
                        if layers:
                            found.append((path, number, match.group(1), layers))
    return checked, found, errors, includes


LIBRARY = re.compile(r"\bnuvra_library\(\s*(\w+)([^)]*)\)")
LINKS = re.compile(r"\btarget_link_libraries\(\s*(\w+)([^)]*)\)")
LINK_SCOPES = ("PUBLIC", "PRIVATE", "INTERFACE")


def line_of(text, offset):
    return text.count("\n", 0, offset) + 1


def feature_links(root):
    """The features' libraries ({target: folder}) and their links to one another: (CMakeLists,
    line, linking target, linked target, scope), the scope "DEPS" for nuvra_library's."""
    libraries, calls = {}, []
    for folder, folders, files in os.walk(os.path.join(root, FEATURES_FOLDER)):
        folders.sort()
        if "CMakeLists.txt" not in files:
            continue
        path = os.path.relpath(os.path.join(folder, "CMakeLists.txt"), root).replace(os.sep, "/")
        with open(os.path.join(folder, "CMakeLists.txt")) as text:
            # Comments blanked to spaces, so that the offsets still give the lines.
            body = re.sub(r"#[^\n]*", lambda match: " " * len(match.group(0)), text.read())
        for match in LIBRARY.finditer(body):
            libraries[match.group(1)] = os.path.dirname(path)
            deps = re.search(r"\bDEPS\b((?:\s+(?!ALWAYS_LINKED\b|EXCLUDE\b)[\w:$<>{}.-]+)*)", match.group(2))
            if deps:
                calls.append((path, body, match.group(1), "DEPS", match.start(2) + deps.start(1), deps.group(1)))
        for match in LINKS.finditer(body):
            calls.append((path, body, match.group(1), "PUBLIC", match.start(2), match.group(2)))
    links = []
    for path, body, target, scope, offset, words in calls:
        for word in re.finditer(r"\S+", words):
            if word.group(0) in LINK_SCOPES:
                scope = word.group(0)
            elif word.group(0) != target:
                links.append((path, line_of(body, offset + word.start()), target, word.group(0), scope))
    return libraries, [link for link in links if link[3] in libraries]


def owner(path, folders):
    """The library whose folder is the longest one holding the path, or None."""
    best = None
    for target, folder in folders.items():
        if path.startswith(folder + "/") and (best is None or len(folder) > len(folders[best])):
            best = target
    return best


def check_links(root, includes, pending):
    """The features' links checked against the includes: (links checked, links without an include,
    links up the order pending, of them views handed on, links up the order new). Each link to
    another feature's library needs an include behind it; a link up the order is pending while
    every include behind it is (pending: the upward includes the pending list holds)."""
    libraries, links = feature_links(root)
    behind = {}
    for source, _, header in includes:
        linking, linked = owner(source, libraries), owner(header, libraries)
        if linking and linked and linking != linked:
            behind.setdefault((linking, linked), []).append((source, header))
    without, held, handed, new = [], [], 0, []
    for link in links:
        path, number, linking, linked, scope = link
        found = behind.get((linking, linked))
        if not found:
            without.append((link, libraries[linked]))
            continue
        layers = upward(libraries[linking] + "/-", libraries[linked] + "/-")
        if not layers:
            continue
        if all(entry in pending for entry in found):
            held.append(link)
            handed += scope == "INTERFACE" and libraries[linked] == libraries[linking] + "/" + VIEWS
        else:
            new.append((link, layers))
    return len(links), without, held, handed, new


# Each feature's face: the headers in its folder's root that other features may include, one a
# line, at most two a feature; its views' face the same, at most two headers in the root of
# <feature>/views/, which other features' views may include (a model never includes a view: that
# is an upward include). A feature's other headers, its views' included, are its own, and so are
# the headers of a feature in a subfolder of its folder (battle/rules to battle) to it.
FACES = "scripts/layers-faces.txt"
FACES_EACH = 2


def feature_of(path):
    """The feature a path below game/features/ belongs to (its views are the feature's), or None."""
    rest = path.split("/")[2:]
    if not path.startswith(FEATURES_FOLDER + "/") or len(rest) < 2:
        return None
    best = None
    for entry in FEATURES:
        names = entry.split("/")
        if rest[:len(names)] == names and len(names) < len(rest) and (best is None or len(names) > len(best)):
            best = names
    return "/".join(best) if best else None


def read_faces(root):
    """(the faces, the faults of the list: a face that is missing, not in the root of its
    feature's folder or views folder, or one too many for its folder)."""
    faces, faults, each = set(), [], {}
    path = os.path.join(root, FACES)
    if not os.path.exists(path):
        return faces, faults
    with open(path) as text:
        for number, line in enumerate(text, 1):
            face = line.strip()
            if not face or face.startswith("#"):
                continue
            faces.add(face)
            folder, feature = os.path.dirname(face), feature_of(face)
            if not os.path.isfile(os.path.join(root, face)):
                faults.append(f"{FACES}:{number}: {face} does not exist: remove the line")
            elif feature is None or folder not in (FEATURES_FOLDER + "/" + feature,
                                                   FEATURES_FOLDER + "/" + feature + "/" + VIEWS):
                faults.append(f"{FACES}:{number}: {face} is not in the root of a feature's folder or of its "
                              f"{VIEWS}/ folder")
            else:
                each.setdefault(folder, []).append(number)
                if len(each[folder]) == FACES_EACH + 1:
                    faults.append(f"{FACES}:{number}: {folder}/ has more than {FACES_EACH} faces")
    return faces, faults


def behind_faces(root, includes):
    """(includes of another feature's headers, those past its face: (source, line, header), the
    faults of the faces' list)."""
    (faces, faults), across, past = read_faces(root), 0, []
    for source, number, header in includes:
        a, b = feature_of(source), feature_of(header)
        if a and b and a != b and not b.startswith(a + "/"):
            across += 1
            if header not in faces:
                past.append((source, number, header))
    return across, past, faults


def model_feature(path):
    """The feature whose model a path below game/features/ is part of, or None (a view, the
    folder's own files, a path outside)."""
    rest = path.split("/")[2:]
    if not path.startswith(FEATURES_FOLDER + "/") or len(rest) < 2 or (len(rest) > 2 and rest[1] == VIEWS):
        return None
    return feature_of(path)


def level_circles(root, includes):
    """The circles among the features of one level: each a list of (feature, feature, where) steps,
    where naming the include (file:line) or the CMake link that makes the step."""
    steps = {}
    for source, number, header in includes:
        a, b = model_feature(source), model_feature(header)
        if a and b and a != b and FEATURE_LEVEL.get(a) == FEATURE_LEVEL.get(b):
            steps.setdefault((a, b), f"{source}:{number} includes {header}")
    libraries, links = feature_links(root)
    for path, number, linking, linked, _ in links:
        a, b = model_feature(libraries[linking] + "/-"), model_feature(libraries[linked] + "/-")
        if a and b and a != b and FEATURE_LEVEL.get(a) == FEATURE_LEVEL.get(b):
            steps.setdefault((a, b), f"{path}:{number}: {linking} links {linked}")
    after = {}
    for a, b in steps:
        after.setdefault(a, []).append(b)
    # Tarjan's strongly connected components, iteratively, in the order of the features' list.
    index, low, stack, on_stack, found, counter = {}, {}, [], set(), [], [0]
    for start in [entry for entry in FEATURES if entry in after]:
        if start in index:
            continue
        work = [(start, iter(after.get(start, [])))]
        index[start] = low[start] = counter[0]
        counter[0] += 1
        stack.append(start)
        on_stack.add(start)
        while work:
            node, nexts = work[-1]
            step = next(nexts, None)
            if step is not None:
                if step not in index:
                    index[step] = low[step] = counter[0]
                    counter[0] += 1
                    stack.append(step)
                    on_stack.add(step)
                    work.append((step, iter(after.get(step, []))))
                elif step in on_stack:
                    low[node] = min(low[node], index[step])
                continue
            work.pop()
            if work:
                low[work[-1][0]] = min(low[work[-1][0]], low[node])
            if low[node] == index[node]:
                component = []
                while True:
                    member = stack.pop()
                    on_stack.discard(member)
                    component.append(member)
                    if member == node:
                        break
                if len(component) > 1:
                    found.append(sorted(component, key=FEATURES.index))
    circles = []
    for component in found:
        members = set(component)
        circles.append([(a, b, where) for (a, b), where in sorted(steps.items()) if a in members and b in members])
    return circles


def read_pending(path):
    pending = {}
    if os.path.exists(path):
        with open(path) as text:
            for number, line in enumerate(text, 1):
                line = line.strip()
                if line and not line.startswith("#"):
                    source, _, header = line.partition(" -> ")
                    pending[(source.strip(), header.strip())] = number
    return pending


def check(root, pending_path, write):
    checked, found, errors, includes = scan(root)
    features = [entry for entry in includes if entry[0].startswith(FEATURES_FOLDER + "/")]
    upward_found = {(source, header) for source, _, header, _ in found}
    across, past, face_faults = behind_faces(root, features)
    past_found = {(source, header) for source, _, header in past}
    if write:
        links = check_links(root, features, upward_found)
        lines = sorted(upward_found | past_found | {(linking, linked) for (_, _, linking, linked, _), _ in links[1]})
        with open(pending_path, "w") as out:
            out.write(PENDING_HEADER + "".join(f"{source} -> {header}\n" for source, header in lines))
    pending = read_pending(pending_path)
    new = [entry for entry in found if (entry[0], entry[2]) not in pending]
    links, without, held, handed, new_links = check_links(root, features, upward_found & set(pending))
    unlinked = [entry for entry in without if (entry[0][2], entry[0][3]) not in pending]
    past_new = [entry for entry in past if (entry[0], entry[2]) not in pending]
    occurring = upward_found | past_found | {(linking, linked) for (_, _, linking, linked, _), _ in without}
    stale = sorted((number, key) for key, number in pending.items() if key not in occurring)
    shown = os.path.relpath(pending_path, root) if pending_path.startswith(root + os.sep) else pending_path
    circles = level_circles(root, features)
    for message in LEVEL_ERRORS:
        print(f"check-layers: {message}")
    for circle in circles:
        names = sorted({a for a, _, _ in circle}, key=FEATURES.index)
        print(f"check-layers: a circle inside level \"{LEVELS[FEATURE_LEVEL[names[0]]]}\": "
              + ", ".join(f"{FEATURES_FOLDER}/{name}" for name in names) + " reach one another: "
              + "; ".join(where for _, _, where in circle))
    for message in errors:
        print(f"check-layers: {message}")
    for source, number, header, (lower, higher) in new:
        kind = "a model includes a view: " if higher == VIEWS_LEVEL else ""
        print(f"check-layers: {source}:{number}: includes {header}: {kind}{lower} is below {higher}")
    for (path, number, linking, linked, _), folder in unlinked:
        print(f"check-layers: {path}:{number}: {linking} links {linked}, and no source of it includes a "
              f"header of {folder}/: remove the link")
    for (path, number, linking, linked, _), (lower, higher) in new_links:
        print(f"check-layers: {path}:{number}: {linking} links {linked}: {lower} is below {higher}")
    for source, number, header in past_new:
        print(f"check-layers: {source}:{number}: includes {header}, which is not its feature's face "
              f"({FACES})")
    for message in face_faults:
        print(f"check-layers: {message}")
    for number, (source, header) in stale:
        print(f"check-layers: {shown}:{number}: {source} -> {header} no longer occurs: remove the line")
    model_views = sum(1 for entry in found if entry[3][1] == VIEWS_LEVEL)
    print(f"check-layers: {checked} includes checked, {len(found) - len(new)} pending, {len(new)} new"
          + f", {model_views} of them a model including a view"
          + (f", {len(stale)} pending not found" if stale else "")
          + (f", {len(errors)} in no layer" if errors else ""))
    print(f"check-layers: {links} CMake links checked, {len(unlinked)} CMake links without an include"
          + (f" ({len(without) - len(unlinked)} pending)" if len(without) > len(unlinked) else "")
          + f", {len(held)} up the order pending ({handed} of them a model handing its views on)"
          + f", {len(new_links)} up the order new")
    print(f"check-layers: {across} includes of another feature's headers, {across - len(past)} through its face, "
          f"{len(past) - len(past_new)} pending, {len(past_new)} new"
          + (f", {len(face_faults)} faults in {FACES}" if face_faults else ""))
    print(f"check-layers: {len(FEATURES)} features in {len(LEVELS)} levels ("
          + ", ".join(f"{name} {sum(1 for entry in FEATURES if FEATURE_LEVEL[entry] == number)}"
                      for number, name in enumerate(LEVELS))
          + f"), {len(circles)} circles inside a level")
    return 1 if new or stale or errors or unlinked or new_links or past_new or face_faults or circles or LEVEL_ERRORS else 0


def self_test(script):
    """A tiny tree: includes up from game/net into game/features, from one feature into one listed
    after it, from a feature into its own later-listed subfolder and from a model into a view;
    some down, between peers and from views into models and other features' views; the features'
    links, one without an include behind it and two up the order; includes of other features'
    headers past their faces."""
    failures = []
    with tempfile.TemporaryDirectory() as root:
        files = {
            "game/features/CMakeLists.txt": '# Level "basics": the lowest.\nadd_subdirectory(guild)\n'
                                            '# Level "services": the next.\nadd_subdirectory(chat)\n'
                                            "add_subdirectory(bag)\nadd_subdirectory(battle/rules)\n"
                                            "add_subdirectory(mail)\nadd_subdirectory(post)\n"
                                            '# Level "systems": the top.\nadd_subdirectory(battle)\n'
                                            "add_subdirectory(guild/views)\nadd_subdirectory(bag/views)\n",
            "game/features/guild/GuildMgr.h": "",
            "game/features/guild/GuildRoster.cpp": '#include "game/features/chat/ChatMgr.h"\n',
            "game/features/chat/ChatMgr.h": '#include "game/features/guild/GuildMgr.h"\n',
            "game/features/bag/BagMgr.h": '#include "game/features/bag/views/BagWindow.h"\n',
            # Inside one level an include may run against the list's order (the bag is listed
            # before the battle's rules); the mail reaches the post (the post reaching back, later,
            # closes a circle).
            "game/features/bag/BagRules.cpp": '#include "game/features/battle/rules/Rules.h"\n',
            "game/features/mail/MailMgr.h": '#include "game/features/post/PostBox.h"\n',
            "game/features/post/PostBox.h": "",
            "game/features/bag/views/BagWindow.h": '#include "game/features/bag/BagMgr.h"\n'
                                                   '#include "game/features/battle/BattleMgr.h"\n'
                                                   '#include "game/features/guild/views/GuildWindow.h"\n',
            "game/features/guild/views/GuildWindow.h": '#include "game/features/bag/views/BagCell.h"\n',
            "game/features/battle/rules/Rules.h": '#include "game/features/battle/BattleMgr.h"\n',
            "game/features/battle/BattleMgr.h": '#include "game/features/battle/rules/Rules.h"\n',
            # A feature's own subfolder feature: its headers are the feature's own.
            "game/features/battle/BattleTurn.cpp": '#include "game/features/battle/rules/RoundList.h"\n',
            "game/features/battle/rules/RoundList.h": "",
            "game/features/bag/views/BagCell.h": "",
            "game/net/Pump.cpp": '#include "game/net/Pump.h"\n#include <vector>\n#include "game/features/guild/GuildMgr.h"\n',
            "game/net/Pump.h": '#include "game/framework/Base.h"\n',
            "engine/gfx/device/Device.cpp": '#include "engine/gfx/camera/Camera.h"\n',
            "engine/gfx/camera/Camera.h": '#include "engine/gfx/device/Device.h"\n',
            # Links: guild's runs up the order, chat's to bag has no include behind it, bag hands
            # its views on; the views link models and other features' views.
            "game/features/guild/CMakeLists.txt": "nuvra_library(nuvra_game_features_guild DEPS nuvra_game_features_chat)\n",
            "game/features/chat/CMakeLists.txt": "# The chat.\n"
                                                 "nuvra_library(nuvra_game_features_chat DEPS nuvra_game_features_guild"
                                                 "  # not nuvra_game_features_battle\n"
                                                 "  nuvra_game_features_bag nuvra_game_ui)\n",
            "game/features/bag/CMakeLists.txt": "nuvra_library(nuvra_game_features_bag)\n"
                                                "target_link_libraries(nuvra_game_features_bag INTERFACE nuvra_game_features_bag_views)\n",
            "game/features/bag/views/CMakeLists.txt": "nuvra_library(nuvra_game_features_bag_views DEPS nuvra_game_features_bag "
                                                      "nuvra_game_features_battle nuvra_game_features_guild_views)\n",
            "game/features/guild/views/CMakeLists.txt": "nuvra_library(nuvra_game_features_guild_views DEPS "
                                                        "nuvra_game_features_bag_views)\n",
            "game/features/battle/CMakeLists.txt": "nuvra_library(nuvra_game_features_battle DEPS nuvra_game_features_battle_rules)\n",
            "game/features/battle/rules/CMakeLists.txt": "nuvra_library(nuvra_game_features_battle_rules)\n",
            # The faces: guild's manager and views are no feature's face; the bag's views offer a cell.
            "scripts/layers-faces.txt": "# Faces.\ngame/features/chat/ChatMgr.h\ngame/features/battle/BattleMgr.h\n"
                                        "game/features/battle/rules/Rules.h\ngame/features/mail/MailMgr.h\n"
                                        "game/features/post/PostBox.h\ngame/features/bag/views/BagCell.h\n",
        }
        for path, text in files.items():
            os.makedirs(os.path.dirname(os.path.join(root, path)), exist_ok=True)
            with open(os.path.join(root, path), "w") as out:
                out.write(text)
        pending = os.path.join(root, "pending.txt")

        def run(pending_text):
            with open(pending, "w") as out:
                out.write(pending_text)
            result = subprocess.run(["bash", script, "--root", root, "--pending", pending],
                                    capture_output=True, text=True)
            return result.returncode, result.stdout

        status, output = run("")
        expected = ["game/net/Pump.cpp:3: includes game/features/guild/GuildMgr.h: game/net is below game/features",
                    "engine/gfx/device/Device.cpp:1: includes engine/gfx/camera/Camera.h: "
                    "engine/gfx/device is below engine/gfx/camera",
                    "game/features/guild/GuildRoster.cpp:1: includes game/features/chat/ChatMgr.h: "
                    'game/features/guild (level "basics") is below game/features/chat (level "services")',
                    "game/features/battle/rules/Rules.h:1: includes game/features/battle/BattleMgr.h: "
                    'game/features/battle/rules (level "services") is below game/features/battle (level "systems")',
                    "game/features/bag/BagMgr.h:1: includes game/features/bag/views/BagWindow.h: "
                    'a model includes a view: game/features/bag (level "services") is below game/features/*/views',
                    "check-layers: 17 includes checked, 0 pending, 5 new, 1 of them a model including a view",
                    "game/features/chat/CMakeLists.txt:3: nuvra_game_features_chat links nuvra_game_features_bag, "
                    "and no source of it includes a header of game/features/bag/: remove the link",
                    "game/features/guild/CMakeLists.txt:1: nuvra_game_features_guild links nuvra_game_features_chat: "
                    'game/features/guild (level "basics") is below game/features/chat (level "services")',
                    "game/features/bag/CMakeLists.txt:2: nuvra_game_features_bag links nuvra_game_features_bag_views: "
                    'game/features/bag (level "services") is below game/features/*/views',
                    "check-layers: 9 CMake links checked, 1 CMake links without an include, 0 up the order pending "
                    "(0 of them a model handing its views on), 2 up the order new",
                    "game/features/chat/ChatMgr.h:1: includes game/features/guild/GuildMgr.h, which is not its "
                    "feature's face (scripts/layers-faces.txt)",
                    "game/features/bag/views/BagWindow.h:3: includes game/features/guild/views/GuildWindow.h, which "
                    "is not its feature's face",
                    "check-layers: 8 includes of another feature's headers, 6 through its face, 0 pending, 2 new",
                    "check-layers: 7 features in 3 levels (basics 1, services 5, systems 1), 0 circles inside a level"]
        allowed = ["game/features/chat/ChatMgr.h:", "game/features/bag/views/BagWindow.h:",
                   "game/features/guild/views/GuildWindow.h:", "game/features/battle/BattleMgr.h:",
                   "game/features/bag/BagRules.cpp:", "game/features/guild/views/GuildWindow.h:",
                   "game/features/battle/BattleTurn.cpp:"]
        # Through a views face, and into a subfolder feature's own header: no fault either.
        passing = ["game/features/guild/views/GuildWindow.h:", "game/features/battle/BattleTurn.cpp:"]
        if status != 1 or any(line not in output for line in expected) \
                or any(line.startswith("check-layers: " + source) for source in passing for line in output.splitlines()) \
                or any(line.startswith("check-layers: " + source) and "is below" in line
                       for source in allowed for line in output.splitlines()):
            failures.append("the upward includes are not named with file:line, or it passed:\n" + output)
        both = "game/net/Pump.cpp -> game/features/guild/GuildMgr.h\n" \
               "engine/gfx/device/Device.cpp -> engine/gfx/camera/Camera.h\n" \
               "game/features/guild/GuildRoster.cpp -> game/features/chat/ChatMgr.h\n" \
               "game/features/battle/rules/Rules.h -> game/features/battle/BattleMgr.h\n" \
               "game/features/bag/BagMgr.h -> game/features/bag/views/BagWindow.h\n"
        status, output = run(both)
        if status != 1 or "17 includes checked, 5 pending, 0 new" not in output \
                or "9 CMake links checked, 1 CMake links without an include, 2 up the order pending " \
                   "(1 of them a model handing its views on), 0 up the order new" not in output:
            failures.append("the links up the order behind pending includes are not pending, or the link "
                            "without an include passed:\n" + output)
        both += "nuvra_game_features_chat -> nuvra_game_features_bag\n" \
                "game/features/chat/ChatMgr.h -> game/features/guild/GuildMgr.h\n" \
                "game/features/bag/views/BagWindow.h -> game/features/guild/views/GuildWindow.h\n"
        status, output = run(both)
        if status != 0 or "17 includes checked, 5 pending, 0 new" not in output \
                or "0 CMake links without an include (1 pending)" not in output \
                or "8 includes of another feature's headers, 6 through its face, 2 pending, 0 new" not in output:
            failures.append("the pending upward includes, link and includes past a face did not pass:\n" + output)
        # The post reaching back closes a circle inside the level, with its link behind it too.
        with open(os.path.join(root, "game/features/post/PostBox.h"), "w") as out:
            out.write('#include "game/features/mail/MailMgr.h"\n')
        status, output = run(both)
        circle = ('check-layers: a circle inside level "services": game/features/mail, game/features/post reach '
                  "one another: game/features/mail/MailMgr.h:1 includes game/features/post/PostBox.h; "
                  "game/features/post/PostBox.h:1 includes game/features/mail/MailMgr.h")
        if status != 1 or circle not in output or "1 circles inside a level" not in output:
            failures.append("a circle inside a level did not fail:\n" + output)
        with open(os.path.join(root, "game/features/post/PostBox.h"), "w") as out:
            out.write("")
        status, output = run(both + "game/net/Pump.h -> game/ui/Gone.h\n")
        if status != 1 or "pending.txt:9: game/net/Pump.h -> game/ui/Gone.h no longer occurs" not in output:
            failures.append("a pending line that no longer occurs did not fail:\n" + output)
        # The faces' list: a face that is missing, one below a feature's root, a third of one folder.
        for path in ("game/features/post/PostOne.h", "game/features/post/PostTwo.h", "game/features/bag/views/parts/Deep.h"):
            os.makedirs(os.path.dirname(os.path.join(root, path)), exist_ok=True)
            open(os.path.join(root, path), "w").close()
        with open(os.path.join(root, "scripts/layers-faces.txt")) as text:
            faces = text.read()
        with open(os.path.join(root, "scripts/layers-faces.txt"), "w") as out:
            out.write(faces + "game/features/chat/Gone.h\ngame/features/post/PostOne.h\ngame/features/post/PostTwo.h\n"
                      "game/features/bag/views/parts/Deep.h\n")
        status, output = run(both)
        listed = ["scripts/layers-faces.txt:8: game/features/chat/Gone.h does not exist: remove the line",
                  "scripts/layers-faces.txt:10: game/features/post/ has more than 2 faces",
                  "scripts/layers-faces.txt:11: game/features/bag/views/parts/Deep.h is not in the root"]
        if status != 1 or any(line not in output for line in listed) or "3 faults in scripts/layers-faces.txt" not in output:
            failures.append("a missing face, a face too many or one below a root did not fail:\n" + output)
        with open(os.path.join(root, "scripts/layers-faces.txt"), "w") as out:
            out.write(faces)
        os.makedirs(os.path.join(root, "game/extra"))
        with open(os.path.join(root, "game/extra/New.h"), "w") as out:
            out.write('#include "game/lib/Base.h"\n')
        os.makedirs(os.path.join(root, "game/features/shop"))
        with open(os.path.join(root, "game/features/shop/ShopMgr.h"), "w") as out:
            out.write('#include "game/features/bag/BagMgr.h"\n')
        with open(os.path.join(root, "game/features/CMakeLists.txt")) as text:
            listed = text.read()
        with open(os.path.join(root, "game/features/CMakeLists.txt"), "w") as out:
            out.write("add_subdirectory(stray)\n" + listed)
        status, output = run(both)
        if "game/features/CMakeLists.txt:1: stray is in no level" not in output:
            failures.append("a feature above the first level did not fail:\n" + output)
        if status != 1 or "game/extra/New.h:1: game/extra is in no layer of game/" not in output:
            failures.append("a folder in no layer did not fail:\n" + output)
        if "game/features/shop/ShopMgr.h:1: game/features/shop is not added by game/features/CMakeLists.txt" \
                not in output:
            failures.append("a feature missing from the order did not fail:\n" + output)
    for failure in failures:
        print("check-layers --self-test: " + failure)
    print("check-layers --self-test: " + ("failed" if failures else "ok"))
    return 1 if failures else 0


def main():
    root, script = sys.argv[1], sys.argv[2]
    arguments = sys.argv[3:]
    pending, write = None, False
    while arguments:
        argument = arguments.pop(0)
        if argument in ("-h", "-help", "--help"):
            with open(script) as text:
                lines = text.read().splitlines()[1:]
            for line in lines:
                if not line.startswith("#"):
                    break
                print(line[2:] if line.startswith("# ") else line[1:])
            return 0
        if argument in ("--root", "--pending") and not arguments:
            print(f"check-layers: {argument} needs a value (usage: scripts/check-layers.sh [--root DIR] "
                  "[--pending FILE] [--write-pending] [--self-test])", file=sys.stderr)
            return 2
        if argument == "--root":
            root = os.path.realpath(arguments.pop(0))
        elif argument == "--pending":
            pending = os.path.realpath(arguments.pop(0))
        elif argument == "--write-pending":
            write = True
        elif argument == "--self-test":
            return self_test(script)
        else:
            print(f"check-layers: unknown option {argument}", file=sys.stderr)
            return 2
    return check(root, pending or os.path.join(root, "scripts", "layers-pending.txt"), write)


if __name__ == "__main__":
    sys.exit(main())
PY
