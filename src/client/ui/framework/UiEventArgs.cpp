/*
 * Builds an event whose Sender refers to the item reporting it.
 */
#include "client/ui/framework/UiEventArgs.h"

#include "client/ui/framework/UiItemBase.h"

UiEventArgs::UiEventArgs(UiItemBase* sender) : Sender(sender) {}
