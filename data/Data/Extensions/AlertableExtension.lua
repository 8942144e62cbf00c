-- AlertableExtension has no settings of its own; the table marks this as its default file.
AlertableExtension =
{
}
