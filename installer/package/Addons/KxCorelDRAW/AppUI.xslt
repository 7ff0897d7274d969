<?xml version="1.0" encoding="utf-8"?>
<!-- Adds the plug-in's docker to CorelDRAW's application UI. -->
<xsl:stylesheet version="1.0" xmlns:xsl="http://www.w3.org/1999/XSL/Transform">
  <xsl:output method="xml" encoding="UTF-8" indent="yes"/>
  <xsl:template match="node()|@*">
    <xsl:copy><xsl:apply-templates select="node()|@*"/></xsl:copy>
  </xsl:template>
  <xsl:template match="uiConfig/dockers">
    <xsl:copy>
      <xsl:apply-templates select="node()|@*"/>
      <dockerData guid="F3EE7C36-EC37-4926-B66F-DB0D8037ABDA" type="htmlDocker" file="AtlCtl.htm" caption="KxCorelDRAW"/>
    </xsl:copy>
  </xsl:template>
</xsl:stylesheet>
