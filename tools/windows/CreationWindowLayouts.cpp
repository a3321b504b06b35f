/*
 * Describes the login and role creation windows as flat lists of layout rows and supplies the
 * strings their text ids stand for. The helpers each fill one kind of row from the shared
 * constants in CreationLayout, and the two layout functions gather such rows with the window's
 * name and class. Rows refer to a parent by child name, to the window's methods by call name and
 * to strings by id, so a change to one of these must be made on both sides.
 */
#include "tools/windows/CreationWindowLayouts.h"

#include "game/features/creation/views/Window101.h"
#include "game/features/creation/views/Window102.h"
#include "platform/runtime/ClassOf.h"

namespace
{
LayoutField CreationText(const char* field, const char* child, NuvraEngine::Vector2 centre, NuvraEngine::Vector2 size,
                         ColorRGBA32 colour)
{
    LayoutField row{field, LayoutWidget::Text, child, centre, size};
    row.fontSize = CreationLayout::kFontSize;
    row.colour = colour;
    return row;
}

// One of a radio group of toggles (the genders' or the classes').
LayoutField CreationToggle(const char* field, const char* child, NuvraEngine::Vector2 centre, NuvraEngine::Vector2 size,
                           uint32_t caption, const char* call, const char* group)
{
    LayoutField toggle{field, LayoutWidget::Toggle, child, centre, size};
    // Toggles given the same group string form one radio group, so a misspelt name would split a
    // toggle off from its set.
    toggle.toggleGroup = group;
    toggle.captionText = caption;
    toggle.fontSize = CreationLayout::kToggleFontSize;
    toggle.tint = CreationLayout::kToggleTint;
    toggle.colour = CreationLayout::kCheckColour;
    // The method is named by a string, which the compiler does not check against the window class:
    // renaming a handler means changing it here as well.
    toggle.valueCall = call;
    return toggle;
}

// A text field on a dark plate, its text in the labels' colour.
LayoutField CreationInput(const char* field, const char* child, NuvraEngine::Vector2 centre, NuvraEngine::Vector2 size)
{
    LayoutField input{field, LayoutWidget::Input, child, centre, size};
    input.fontSize = CreationLayout::kToggleFontSize;
    input.colour = CreationLayout::kLabelColour;
    input.tint = CreationLayout::kFieldTint;
    return input;
}

// The row under a parent of the layout.
LayoutField InPanel(LayoutField row, const char* parent)
{
    // The parent is given by its child name, such as "StartPanel", not by the field name
    // startPanel. The row is a copy, so the caller's own stays as it was.
    row.parent = parent;
    return row;
}

// A button whose click calls the window's method.
LayoutField CreationButton(const char* field, const char* child, NuvraEngine::Vector2 centre, NuvraEngine::Vector2 size,
                           uint32_t caption, const char* call)
{
    LayoutField button{field, LayoutWidget::Button, child, centre, size};
    button.captionText = caption;
    button.fontSize = CreationLayout::kToggleFontSize;
    button.tint = CreationLayout::kToggleTint;
    button.valueCall = call;
    return button;
}
} // namespace

WindowLayout LoginWindowLayout()
{
    using L = CreationLayout;
    // Nodes that only group others sit at the centre, so serverText keeps the same canvas position
    // under StartPanel as it would have without a parent.
    const NuvraEngine::Vector2 none{0.0f, 0.0f};
    return WindowLayout{Window101::kName,
                        Runtime::ClassOf<Window101>(),
                        {LayoutField{"serverPanel", LayoutWidget::Node, "ServerPanel", none, L::kLabelSize},
                         CreationText("rulesText", "Rules", L::kRulesCentre, L::kLabelSize, L::kLabelColour),
                         LayoutField{"formPanel", LayoutWidget::Rect, "FormPanel", none, L::kPanelSize},
                         // The start's server text stands on the start panel (shown in state 0 only);
                         // the account layout shows the server's name alone.
                         LayoutField{"startPanel", LayoutWidget::Node, "StartPanel", none, L::kLabelSize},
                         InPanel(CreationText("serverText", "ServerText", L::kServerTextCentre, L::kLabelSize, L::kServerColour),
                                 "StartPanel"),
                         CreationText("serverLabel", "ServerName", L::kServerNameCentre, L::kLabelSize, L::kServerColour),
                         CreationText("accountLabel", "AccountLabel", L::kAccountLabelCentre, L::kLabelSize, L::kLabelColour),
                         CreationText("passwordLabel", "PasswordLabel", L::kPasswordLabelCentre, L::kLabelSize,
                                      L::kLabelColour),
                         CreationText("formTitle", "FormTitle", L::kTitleCentre, L::kLabelSize, L::kTitleColour),
                         LayoutField{"formPanelObject", LayoutWidget::Node, "Form", none, L::kLabelSize}}};
}

// The arrays of centres and captions are indexed by place from left to right, while the toggle
// names carry the class number. So classToggle2 takes index 1, x = -250 and text 10214, "Ranger",
// and classToggle1 takes index 2, x = -110 and text 10215, "Sage". Changing the order means moving
// the centre and caption indices together.
WindowLayout RoleCreationWindowLayout()
{
    using L = CreationLayout;
    // The last three buttons pass null for the field, so these rows tie them to the window by the
    // click's call alone. The account panel's text shares the panel's centre and size but is not
    // parented to it, so moving one means moving both.
    return WindowLayout{
        Window102::kName,
        Runtime::ClassOf<Window102>(),
        {CreationInput("nameField", "NameField", L::kNameFieldCentre, L::kNameFieldSize),
         CreationToggle("genderToggleA", "GenderA", L::kGenderCentres[0], L::kGenderToggleSize, L::kGenderTexts[0],
                        "OnGenderChanged", "Genders"),
         CreationToggle("genderToggleB", "GenderB", L::kGenderCentres[1], L::kGenderToggleSize, L::kGenderTexts[1],
                        "OnGenderChanged", "Genders"),
         CreationToggle("classToggle0", "Class0", L::kClassCentres[0], L::kClassToggleSize, L::kClassTexts[0], "OnClassChanged", "Classes"),
         CreationToggle("classToggle2", "Class2", L::kClassCentres[1], L::kClassToggleSize, L::kClassTexts[1], "OnClassChanged", "Classes"),
         CreationToggle("classToggle1", "Class1", L::kClassCentres[2], L::kClassToggleSize, L::kClassTexts[2], "OnClassChanged", "Classes"),
         CreationButton("randomActionButton", "RandomAction", L::kRandomActionCentre, L::kWideButtonSize,
                        L::kRandomActionText, "OnRandomAction"),
         CreationText("classText", "ClassText", L::kClassTextCentre, L::kLabelSize, L::kTitleColour),
         LayoutField{"accountPanel", LayoutWidget::Node, "AccountPanel", L::kAccountPanelCentre, L::kAccountTextSize},
         CreationText("accountPanelText", "AccountPanelText", L::kAccountPanelCentre, L::kAccountTextSize, L::kLabelColour),
         CreationButton(nullptr, "RandomName", L::kRandomNameCentre, L::kButtonSize, L::kRandomNameText, "OnRandomName"),
         CreationButton(nullptr, "Reset", L::kResetCentre, L::kButtonSize, L::kResetText, "OnReset"),
         CreationButton(nullptr, "Create", L::kCreateCentre, L::kButtonSize, L::kCreateText, "OnCreate")}};
}

// Both windows' strings share one list, and nothing here rejects a repeated id, so a new row needs
// an id of its own. The toggle and button ids come from the same constants as the layout above,
// which keeps caption and string in step; the class descriptions are listed by literal ids.
std::vector<std::pair<uint32_t, std::u16string>> CreationTextRows()
{
    using L = CreationLayout;
    return {{Window101::kAccountLabelText, u"Account"},  {Window101::kPasswordLabelText, u"Password"},
            {Window101::kLoginTitleText, u"Log in"},     {Window102::kAccountText, u"Account"},
            {Window102::kPasswordText, u"Password"},     {Window102::kKeepHintText, u"Keep this card safe"},
            {L::kGenderTexts[0], u"Hero"},               {L::kGenderTexts[1], u"Heroine"},
            {L::kClassTexts[0], u"Knight"},              {L::kClassTexts[1], u"Ranger"},
            {L::kClassTexts[2], u"Sage"},                {20539, u"Knight of the vale"},
            {20538, u"Sage of the towers"},              {20540, u"Ranger of the wilds"},
            {L::kRandomNameText, u"Random"},             {L::kRandomActionText, u"Strike a pose"},
            {L::kResetText, u"Reset"},                   {L::kCreateText, u"Create"}};
}
